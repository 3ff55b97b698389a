/*
 * Keeps a station stocked and passes its item to the waiter. Start places the first item, TakeFood
 * gives it away and schedules CallObjectFood, which fills the empty place or schedules itself
 * again.
 */
#include "games/restaurant/KitchenElement.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "games/kit/TriggerDetector.h"
#include "games/restaurant/ClickableElement.h"
#include "games/restaurant/Food.h"
#include "games/restaurant/PoolObjectFood.h"
#include "games/restaurant/Tray.h"

namespace halden {

void KitchenElement::Awake() {
    // Registered under the same name that the delayed Invoke calls use.
    AddMessage("CallObjectFood", &KitchenElement::CallObjectFood);
    if (auto* detector = GetComponent<TriggerDetector>()) detector->OnTriggerStayed.AddListener(this, &KitchenElement::TakeFood);
}

void KitchenElement::Start() {
    if (!click_) click_ = engine::Ref<ClickableElement>(GetComponent<ClickableElement>());
    CallObjectFood();
}

void KitchenElement::CallObjectFood() {
    if (_food) return;
    PoolObjectFood* pool = PoolObjectFood::Instance();
    const engine::Vector3 here = GetTransform()->position();
    Food* food = pool ? pool->GetFoodObject(typeSpawn, here) : nullptr;
    if (!food) {
        // Every item of this kind is in use: try again once one is back in the pool.
        if (!IsInvoking("CallObjectFood")) Invoke("CallObjectFood", kRefillSeconds);
        return;
    }
    // GetFoodObject has already reset the item, but with its earlier defaultState, so it is reset
    // again for this station. That reset hides the item under the pool, which is why parent,
    // position and visibility are set afterwards.
    food->defaultState = stateInit;
    food->RestoreSettings();
    food->GetObject()->SetParent(GetObject(), false);
    food->SetPosition(here);
    food->GetObject()->SetActive(true);
    _food = engine::Ref<Food>(food);
}

void KitchenElement::TakeFood(engine::Object* other) {
    Tray* tray = other ? other->GetComponent<Tray>() : nullptr;
    if (!tray || !tray->CheckHandsEmpty() || !_food) return;
    ClickableElement* click = click_.Get();
    if (!click || !click->CheckIsMe()) return;
    tray->PutFoodOnTray(_food.Get());
    // Clearing the reference stops the next stay event from handing out the same item again.
    _food = {};
    Invoke("CallObjectFood", kRefillSeconds);
}

} // namespace halden
