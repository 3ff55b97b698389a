/*
 * Switches a password field between masked and plain text at each press of the button. Start()
 * registers Toggle(), and both end in Apply(), which sets the field and the picture from hiden_
 * alone.
 */
#include "accounts/ButtonShowPassword.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace halden {

void ButtonShowPassword::Start() {
    if (auto* b = GetComponent<engine::Button>()) b->onClick.AddListener(this, &ButtonShowPassword::Toggle);
    Apply();
}

void ButtonShowPassword::Toggle() {
    hiden_ = !hiden_;
    Apply();
}

void ButtonShowPassword::Apply() {
    if (engine::InputField* f = inputFieldPassword.Get()) {
        f->contentType = hiden_ ? engine::InputField::ContentType::Password : engine::InputField::ContentType::Standard;
        // The label still shows the text as drawn for the former content type, so it is rebuilt at
        // once.
        f->ForceLabelUpdate();
    }
    // The picture is the button's icon when it has one, else its own graphic.
    engine::Image* picture = nullptr;
    if (engine::Object* icon = GetObject()->FindChild("Icon")) picture = icon->GetComponent<engine::Image>();
    if (!picture)
        if (auto* b = GetComponent<engine::Button>()) picture = dynamic_cast<engine::Image*>(b->targetGraphic.Get());
    if (picture) picture->sprite = hiden_ ? sptShow : sptHide;
}

} // namespace halden
