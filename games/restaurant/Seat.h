#pragma once
// Seat: a place that one thing takes at a time: where a diner sits at a table, or a hand of the
// waiter's tray that holds an item.

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace halden {

struct Seat {
    engine::Ref<engine::Transform> seatTransform;
    bool held = false;
};

} // namespace halden
