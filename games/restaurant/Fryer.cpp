/*
 * Moves one item between the waiter's tray and the fryer on each entry into the trigger. Whether
 * foodToFry holds an item decides the direction.
 */
#include "games/restaurant/Fryer.h"

#include "engine/core/Object.h"
#include "games/kit/TriggerDetector.h"
#include "games/restaurant/Food.h"
#include "games/restaurant/Tray.h"

namespace halden {

void Fryer::Awake() {
    if (auto* detector = GetComponent<TriggerDetector>()) detector->OnTriggerEntered.AddListener(this, &Fryer::WaiterEntered);
}

void Fryer::WaiterEntered(engine::Object* other) {
    Tray* tray = other ? other->GetComponent<Tray>() : nullptr;
    if (!tray) return;
    if (Food* frying = foodToFry.Get()) {
        if (!tray->CheckHandsEmpty()) return;
        tray->PutFoodOnTray(frying);
        frying->StopCokking();
        foodToFry = {};
        // Ends the visit here; otherwise the first item on the tray would go straight into the
        // fryer just emptied.
        return;
    }
    if (tray->foodsInTray.empty()) return;
    Food* first = tray->foodsInTray.front().Get();
    if (!first) return;
    foodToFry = engine::Ref<Food>(first);
    first->StartCooking();
    tray->RemoveFoodOnTray(first, GetObject());
}

} // namespace halden
