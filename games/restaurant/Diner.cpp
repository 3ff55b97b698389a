/*
 * Moves a diner through one visit: MoveToTableSeat binds it to a table and a seat, the table's
 * completion calls MoveToExit, and RemoveListeners at the door makes it available again. The
 * binding lasts for the whole visit, both walks included, so the diner cannot be called twice.
 */
#include "games/restaurant/Diner.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "games/restaurant/AdminGameController.h"
#include "games/restaurant/Table.h"

namespace halden {

// The seat is kept as an index and checked at each use, so a table that is gone or has fewer seats
// gives nullptr instead of a stale pointer.
Seat* Diner::seatRetrieved() const {
    Table* table = myTable.Get();
    if (!table || seatIndex_ < 0 || seatIndex_ >= int(table->transformsSeats.size())) return nullptr;
    return &table->transformsSeats[size_t(seatIndex_)];
}

bool Diner::IsAvailable() const { return !GetObject()->ActiveSelf() && !myTable; }

void Diner::SetWalking(bool walking) {
    if (engine::Animator* a = animator.Get()) a->SetBool("Walking", walking);
}

void Diner::MoveToTableSeat(Table* tableTarget, int limit) {
    if (!tableTarget) return;
    Seat* seat = tableTarget->GetEmptySeat();
    if (!seat) return;
    SetWalking(true);
    engine::Vector3 to = GetTransform()->position();
    if (engine::Transform* at = seat->seatTransform.Get()) to = at->position();
    engine::Ref<Diner> self(this);
    engine::Ref<Table> table(tableTarget);
    // The walk may outlast the diner or the table, so each is looked up again when it ends.
    engine::Tweens::DOMove(GetTransform(), to, kWalkSeconds).OnComplete([self, table, limit] {
        if (Table* t = table.Get()) t->CallWaiter(limit);
        if (Diner* d = self.Get()) d->SetWalking(false);
    });
    myTable = table;
    // The distance from the first seat is the index: the third seat gives 2. This needs
    // GetEmptySeat to point into transformsSeats.
    seatIndex_ = int(seat - tableTarget->transformsSeats.data());
    AddListeners();
}

void Diner::AddListeners() {
    if (Table* table = myTable.Get()) exitListener_ = table->onTableCompleted.AddListener(this, &Diner::MoveToExit);
}

void Diner::MoveToExit() {
    SetWalking(true);
    if (Seat* seat = seatRetrieved()) seat->held = false;
    AdminGameController* controller = AdminGameController::Instance();
    // Without a controller the door is the diner's own place; the walk still runs, so its end
    // still releases the diner.
    const engine::Vector3 door = controller ? controller->exit : GetTransform()->position();
    engine::Ref<Diner> self(this);
    engine::Tweens::DOMove(GetTransform(), door, kWalkSeconds).OnComplete([self] {
        if (Diner* d = self.Get()) d->RemoveListeners();
    });
}

void Diner::RemoveListeners() {
    // Must come before myTable is cleared, as the table is needed to remove the listener; one left
    // behind would send this diner out at another party's completion.
    if (Table* table = myTable.Get(); table && exitListener_) table->onTableCompleted.RemoveListener(exitListener_);
    exitListener_ = {};
    myTable = {};
    seatIndex_ = -1;
    SetWalking(false);
    GetObject()->SetActive(false);
}

} // namespace halden
