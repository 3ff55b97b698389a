/*
 * Brings in one diner per call while the game runs. LetPassDiner gets a table from the controller
 * and hands it to GetDinersListAvalible, which picks the diner and updates the counters.
 */
#include "games/restaurant/DinersHandler.h"

#include "engine/core/Object.h"
#include "games/restaurant/AdminGameController.h"
#include "games/restaurant/Diner.h"
#include "games/restaurant/Table.h"
#include "platform/system/Random.h"

namespace halden {

void DinersHandler::LetPassDiner() {
    AdminGameController* controller = AdminGameController::Instance();
    // Game over also ends the chain of retries, because nothing is scheduled past this point.
    if (!controller || controller->gameOver) return;
    Table* table = controller->GetEmptyTable();
    if (!table) {
        controller->Invoke("CallNextDiner", kRetrySeconds);
        return;
    }
    (void)GetDinersListAvalible(table);
}

std::vector<Diner*> DinersHandler::GetDinersListAvalible(Table* notHeldTable) {
    for (auto& ref : diners) {
        Diner* diner = ref.Get();
        if (!diner || !diner->IsAvailable()) continue;
        diner->GetObject()->SetActive(true);
        ++countDinersPassed;
        timeDifficulty -= 1;
        // The upper bound is exclusive, so 4 + 1 lets an order reach 4 items.
        diner->MoveToTableSeat(notHeldTable, platform::Random::Shared().RangeInt(kMinItems, kMaxItems + 1));
        return {diner};
    }
    // An empty list means that nobody was available; the counters are then unchanged.
    return {};
}

} // namespace halden
