#pragma once
// Order: what a table's diner asked for and how much of it has been served. One per table,
// reused for every diner.

#include "games/restaurant/TypeFood.h"

#include <vector>

namespace halden {

struct Order {
    int pay = 0;             // the prices of the items delivered so far
    int tip = 0;             // what the diner would leave now: 5000, 1000 or 0
    float percentage = 0;    // the share served; the order is complete at 1
    std::vector<TypeFood> foods;
};

} // namespace halden
