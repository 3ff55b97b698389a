#pragma once
// ButtonSelectMood: one mood button of the selection screen. Its image is the mood's picture;
// while selected it shows its outline and its place in the selection order.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <memory>

namespace halden {

class ButtonSelectMood : public engine::Component {
public:
    ButtonSelectMood() = default;
    ButtonSelectMood(const ButtonSelectMood&) = default;
    const char* TypeName() const override { return "ButtonSelectMood"; }

    engine::Ref<engine::Image> outline;
    engine::Ref<engine::Text> textNumber;
    // The button on the same object; its image is the mood's picture.
    engine::Button* buttonComp() const { return GetComponent<engine::Button>(); }
    // The picture of the mood: the button's image.
    std::shared_ptr<engine::Sprite> MoodSprite() const;

    bool IsSelected() const { return outline && outline->GetObject()->ActiveSelf(); }
    // The change in the count of selected moods that a click would make.
    int NextCount() const { return IsSelected() ? -1 : 1; }
    void ClickMood();

protected:
    void Start() override;
};

} // namespace halden
