/*
 * Registers pictures of the restaurant and the roulette, with fixed random seeds so that repeated
 * runs can give the same pictures. The service picture is built by taking food from the pool and
 * handing it to the tray and the fryer, then sending the waiter off and paying for a table. The
 * other two each change one field and leave the rest to the game.
 */
#include "app/RestaurantTour.h"

#include "app/Tour.h"
#include "app/scenes/SceneNames.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "games/kit/Roulette.h"
#include "games/kit/Timer.h"
#include "games/restaurant/AdminGameController.h"
#include "games/restaurant/Comment.h"
#include "games/restaurant/Food.h"
#include "games/restaurant/Fryer.h"
#include "games/restaurant/MovementCharacter.h"
#include "games/restaurant/PoolObjectFood.h"
#include "games/restaurant/Table.h"
#include "games/restaurant/Tray.h"
#include "platform/system/Random.h"

namespace halden {

namespace {

// Returns null when there is no pool or it gives no food, so callers must check. The default state
// is written before RestoreSettings, which can then apply it, and the food is activated last.
Food* Item(TypeFood type, StateFood state) {
    PoolObjectFood* pool = PoolObjectFood::Instance();
    Food* food = pool ? pool->GetFoodObject(type, {}) : nullptr;
    if (!food) return nullptr;
    food->defaultState = state;
    food->RestoreSettings();
    food->GetObject()->SetActive(true);
    return food;
}

// The service in full swing: the waiter carries a cola and a cooked empanada towards a table,
// a chicken empanada fries, the fourth table has just paid and its diner leaves happy.
void MidService() {
    auto* waiter = MovementCharacter::Instance();
    auto* tray = waiter ? waiter->GetComponent<Tray>() : nullptr;
    auto* fryer = engine::FindObjectOfType<Fryer>();
    auto* controller = AdminGameController::Instance();
    // Everything needed is checked before the first change, so the scene is never left with half a
    // service.
    if (!tray || !fryer || !controller) return;
    if (Food* cola = Item(TypeFood::Cola, StateFood::Good)) tray->PutFoodOnTray(cola);
    if (Food* carne = Item(TypeFood::EmpanadaCarne, StateFood::Good)) tray->PutFoodOnTray(carne);
    if (Food* pollo = Item(TypeFood::EmpanadaPollo, StateFood::Raw)) {
        // The food is moved under the fryer and centred on it before cooking starts; the fryer is
        // then given a reference to it.
        pollo->GetObject()->SetParent(fryer->GetObject(), false);
        pollo->GetTransform()->SetLocalPosition({0, 0, 0});
        pollo->StartCooking();
        fryer->foodToFry = engine::Ref<Food>(pollo);
    }
    waiter->WalkTo({-0.6f, 0.4f, 0});
    if (engine::Object* last = engine::Object::FindByName("Restaurant/Table 4")) {
        if (auto* table = last->GetComponent<Table>(); table && table->commentDiner) {
            // The comment's object is activated first, so that it is visible when the comment is
            // chosen.
            table->commentDiner->GetObject()->SetActive(true);
            table->commentDiner->ShowCommentRandomByLevel(0);
        }
        controller->AddMoney(9500, last);
    }
}

} // namespace

void RegisterRestaurantTourScenes() {
    Tour::RegisterPreparation(scenes::Restaurant, [] { platform::Random::Seed(2026); });
    Tour::RegisterVariant(scenes::Restaurant, {.label = "en servicio", .after = [] { MidService(); }});
    Tour::RegisterVariant(scenes::Restaurant, {.label = "fin del turno", .after = [] {
                                                   // A hundredth of a second is left on the timer, so
                                                   // the shift ends through the timer itself.
                                                   if (auto* timer = engine::FindObjectOfType<Timer>()) timer->countTime = 0.01f;
                                               }});
    Tour::RegisterPreparation(scenes::Roulette, [] { platform::Random::Seed(7); });
    Tour::RegisterVariant(scenes::Roulette, {.label = "sugerencia", .after = [] {
                                                 if (auto* wheel = engine::FindObjectOfType<Roulette>()) wheel->still = true;
                                             }});
}

} // namespace halden
