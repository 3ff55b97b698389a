#pragma once
// Fryer: cooks one item at a time; walking into it is enough (no tap needed).
//
//   the fryer holds an item, a hand is free   the item goes onto the tray and stops cooking
//   the fryer holds an item, both hands full  nothing
//   the fryer is empty, the tray holds items  the first item put on the tray starts cooking here
//
// It does not look at the kind of item: a drink put into it cooks like an empanada.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace halden {

class Food;

class Fryer : public engine::Component {
public:
    Fryer() = default;
    Fryer(const Fryer&) = default;
    const char* TypeName() const override { return "Fryer"; }

    engine::Ref<Food> foodToFry;

    void WaiterEntered(engine::Object* other);

protected:
    void Awake() override;
};

} // namespace halden
