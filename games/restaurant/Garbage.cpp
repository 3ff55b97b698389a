/*
 * Empties the waiter's tray when it enters the bin's trigger and the bin is the tapped element.
 */
#include "games/restaurant/Garbage.h"

#include "engine/core/Object.h"
#include "games/kit/TriggerDetector.h"
#include "games/restaurant/ClickableElement.h"
#include "games/restaurant/Tray.h"

namespace halden {

void Garbage::Awake() {
    // References that are already set are kept; only missing ones are looked up on this object.
    if (!detector) detector = engine::Ref<TriggerDetector>(GetComponent<TriggerDetector>());
    if (!click_) click_ = engine::Ref<ClickableElement>(GetComponent<ClickableElement>());
    if (TriggerDetector* d = detector.Get()) d->OnTriggerEntered.AddListener(this, &Garbage::DeleteFood);
}

void Garbage::DeleteFood(engine::Object* other) {
    Tray* tray = other ? other->GetComponent<Tray>() : nullptr;
    ClickableElement* click = click_.Get();
    // Without a clickable element the tray is left as it is.
    if (!tray || tray->foodsInTray.empty() || !click || !click->CheckIsMe()) return;
    tray->ResetTray();
}

} // namespace halden
