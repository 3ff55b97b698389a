#pragma once
// DinersHandler: the diners of the restaurant, all hidden at the start. Letting a diner in
// sends the first available one to a free table with a random order of 1 to 4 items; with no
// free table the controller asks again 3 seconds later; with no available diner nothing happens
// until another table completes (the screen holds more diners than tables served at once).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "games/restaurant/Seat.h"

#include <vector>

namespace halden {

class Diner;
class Table;

class DinersHandler : public engine::Component {
public:
    DinersHandler() = default;
    DinersHandler(const DinersHandler&) = default;
    const char* TypeName() const override { return "DinersHandler"; }

    static constexpr int kMinItems = 1;
    static constexpr int kMaxItems = 4;
    static constexpr float kRetrySeconds = 3;

    std::vector<engine::Ref<Diner>> diners;
    float timeDifficulty = 1;
    int countDinersPassed = 0;
    std::vector<Seat> line1, line2, line3, line4;

    void LetPassDiner();

private:
    std::vector<Diner*> GetDinersListAvalible(Table* notHeldTable);
};

} // namespace halden
