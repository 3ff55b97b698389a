#pragma once
// PoolObjectFood: every food item of the screen. An item is free while it is hidden; reset items
// wait under the pool's own object. One per screen (Instance()). Nothing is created while playing.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "games/restaurant/TypeFood.h"

#include <vector>

namespace halden {

class Food;

class PoolObjectFood : public engine::Component {
public:
    PoolObjectFood() = default;
    PoolObjectFood(const PoolObjectFood&) = default;
    const char* TypeName() const override { return "PoolObjectFood"; }
    int ExecutionOrder() const override { return -10; }

    static PoolObjectFood* Instance();

    std::vector<engine::Ref<Food>> foods;

    // The first free item of that type, reset and placed at `position` (still hidden: the caller
    // shows it); nullptr when every item of the type is in use.
    Food* GetFoodObject(TypeFood foodType, engine::Vector3 position);
    void BackFoodObject(Food* food);

protected:
    void Awake() override;
};

} // namespace halden
