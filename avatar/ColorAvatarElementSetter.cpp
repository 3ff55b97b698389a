/*
 * Sends a swatch's colour to the avatar when its indicator fires. OnEnable connects SendColor and
 * OnDisable disconnects it, so a hidden swatch sends nothing.
 */
#include "avatar/ColorAvatarElementSetter.h"

#include "avatar/AvatarCustomizingHandler.h"
#include "engine/ui/Image.h"

namespace halden {

void ColorAvatarElementSetter::Start() { SetColor(colorSelection); }

void ColorAvatarElementSetter::SetColor(engine::Color color) {
    colorSelection = color;
    if (engine::Image* i = imageDisplayColor.Get()) i->color = color;
}

void ColorAvatarElementSetter::OnEnable() {
    BasePageIndicator* indicator = Indicator();
    if (!indicator) return;
    // eventType is read only here, so a change made while the swatch is enabled counts from the
    // next enabling.
    auto& event = eventType == TypeCallEvent::onMiddle ? indicator->onMiddleScreen : indicator->onClicked;
    // The callback holds this, so the connection must not outlive the component.
    listening_ = event.Connect([this](BasePageIndicator*) { SendColor(); });
}

void ColorAvatarElementSetter::OnDisable() { listening_.Disconnect(); }

void ColorAvatarElementSetter::SendColor() {
    if (avatarElementType == TypeAvatarElement::DeleteAcessories || avatarElementType == TypeAvatarElement::Background) return;
    if (AvatarCustomizingHandler* avatar = Avatar()) avatar->ChangeColor(avatarElementType, colorSelection);
}

} // namespace halden
