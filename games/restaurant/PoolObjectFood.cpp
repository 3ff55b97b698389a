/*
 * Lends out existing food items, using the active flag of each object as the only mark of being in
 * use.
 */
#include "games/restaurant/PoolObjectFood.h"

#include "engine/core/Object.h"
#include "games/restaurant/Food.h"

namespace halden {

namespace {
engine::Ref<PoolObjectFood>& Current() {
    static engine::Ref<PoolObjectFood> current;
    return current;
}
} // namespace

PoolObjectFood* PoolObjectFood::Instance() { return Current().Get(); }

void PoolObjectFood::Awake() { Current() = engine::Ref<PoolObjectFood>(this); }

// The item returned is still hidden and so still counts as free; show it before asking again, or
// the same one comes back.
Food* PoolObjectFood::GetFoodObject(TypeFood foodType, engine::Vector3 position) {
    for (auto& ref : foods) {
        Food* food = ref.Get();
        if (!food || food->foodType != foodType || food->GetObject()->ActiveSelf()) continue;
        return food->RestoreSettings()->SetPosition(position);
    }
    return nullptr;
}

// Hiding is enough to free an item, since GetFoodObject resets it before the next use.
void PoolObjectFood::BackFoodObject(Food* food) {
    if (food) food->GetObject()->SetActive(false);
}

} // namespace halden
