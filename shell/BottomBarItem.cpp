/*
 * Turns a tap into onClicked and fades the image between two colours. Awake forwards the button's
 * click if there is a button, and OnPointerClick raises the event only if there is none, so one
 * tap is not reported twice.
 */
#include "shell/BottomBarItem.h"

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace halden {

void BottomBarItem::AnimationOn() {
    if (auto* i = GetComponent<engine::Image>()) engine::Tweens::DOColor(i, engine::Color::Black(), 0.3f);
}

void BottomBarItem::AnimationOff() {
    if (auto* i = GetComponent<engine::Image>()) engine::Tweens::DOColor(i, engine::Color::White(), 0.3f);
}

void BottomBarItem::Awake() {
    if (auto* b = GetComponent<engine::Button>()) b->onClick.AddListener(this, [](BottomBarItem& i) { i.onClicked.Invoke(&i); });
}

void BottomBarItem::OnPointerClick(engine::PointerEventData&) {
    if (!GetComponent<engine::Button>()) onClicked.Invoke(this);
}

} // namespace halden
