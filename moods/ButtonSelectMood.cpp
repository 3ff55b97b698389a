#include "moods/ButtonSelectMood.h"

#include "engine/render/Sprite.h"

namespace halden {

std::shared_ptr<engine::Sprite> ButtonSelectMood::MoodSprite() const {
    // The button's own picture: its target graphic, else the image on its object.
    if (engine::Button* b = buttonComp())
        if (auto* img = dynamic_cast<engine::Image*>(b->targetGraphic.Get()); img && img->sprite) return img->sprite;
    auto* img = GetComponent<engine::Image>();
    return img ? img->sprite : nullptr;
}

void ButtonSelectMood::Start() {
    if (outline) outline->GetObject()->SetActive(false);
    if (textNumber) textNumber->SetEnabled(false);
}

void ButtonSelectMood::ClickMood() {
    const bool select = !IsSelected();
    if (textNumber) textNumber->SetEnabled(select);
    if (outline) outline->GetObject()->SetActive(select);
}

} // namespace halden
