#include "shell/BottomBarItem.h"

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace halden {

void BottomBarItem::AnimationOn() {
    if (auto* i = GetComponent<engine::Image>()) engine::Tweens::DOColor(i, engine::Color::Black(), 0.3f);
}

void BottomBarItem::AnimationOff() {
    if (auto* i = GetComponent<engine::Image>()) engine::Tweens::DOColor(i, engine::Color::White(), 0.3f);
}

void BottomBarItem::OnPointerClick(engine::PointerEventData&) { onClicked.Invoke(this); }

} // namespace halden
