#pragma once
// Diner: a figure that walks in to a seat of a free table (1 second), orders when it sits down,
// and walks out to the door (1 second) when its table settles, freeing the seat as it stands up.
// Hidden and bound to no table, it is available for the next call. Its animation parameter
// "Walking" is true while it walks.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace halden {

class Table;
struct Seat;

class Diner : public engine::Component {
public:
    Diner() = default;
    Diner(const Diner&) = default;
    const char* TypeName() const override { return "Diner"; }

    static constexpr float kWalkSeconds = 1;

    engine::Ref<Table> myTable;
    engine::Ref<engine::Animator> animator;

    // The seat it took, or nullptr.
    Seat* seatRetrieved() const;
    // Available: hidden and bound to no table.
    bool IsAvailable() const;

    // `limit`: how many items it will order.
    void MoveToTableSeat(Table* tableTarget, int limit);
    void MoveToExit();
    void RemoveListeners();

private:
    void AddListeners();
    void SetWalking(bool walking);

    int seatIndex_ = -1;
    engine::ListenerId exitListener_;
};

} // namespace halden
