#pragma once
// ColorAvatarElementSetter: one colour swatch of the avatar screen, beside its indicator (an
// outline indicator on the same element). When it first runs its swatch image takes its colour;
// while it is shown, its indicator's event (reaching the middle, or a tap: eventType) gives the
// colour to the part of avatarElementType (Face: the skin). Remove-all and background swatches
// give nothing.

#include "avatar/BaseAvatarElementSetter.h"
#include "avatar/TypeAvatarElement.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
}

namespace halden {

class ColorAvatarElementSetter : public BaseAvatarElementSetter {
public:
    ColorAvatarElementSetter() = default;
    ColorAvatarElementSetter(const ColorAvatarElementSetter& other)
        : BaseAvatarElementSetter(other), imageDisplayColor(other.imageDisplayColor), colorSelection(other.colorSelection),
          avatarElementType(other.avatarElementType) {}
    const char* TypeName() const override { return "ColorAvatarElementSetter"; }

    engine::Ref<engine::Image> imageDisplayColor;
    engine::Color colorSelection = engine::Color::White();
    TypeAvatarElement avatarElementType = TypeAvatarElement::Face;

    // Gives colorSelection to the part (what the indicator's event does).
    void SendColor();
    // A new colour for the swatch and its image (the accessory panel retargets its swatches).
    void SetColor(engine::Color color);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::ScopedConnection listening_;
};

} // namespace halden
