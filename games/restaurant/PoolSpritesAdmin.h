#pragma once
// PoolSpritesAdmin: the menu of the restaurant with the pictures of each item. Diners order from
// it (GetRandomFood) and food items take their pictures from it. One per screen (Instance()).

#include "engine/core/Component.h"
#include "games/restaurant/SpriteFood.h"
#include "games/restaurant/StateFood.h"

#include <memory>
#include <vector>

namespace halden {

class PoolSpritesAdmin : public engine::Component {
public:
    PoolSpritesAdmin() = default;
    PoolSpritesAdmin(const PoolSpritesAdmin&) = default;
    const char* TypeName() const override { return "PoolSpritesAdmin"; }
    int ExecutionOrder() const override { return -10; }

    static PoolSpritesAdmin* Instance();

    std::vector<SpriteFood> sprList;

    // An entry of the menu chosen uniformly at random; nullptr when the menu is empty.
    const SpriteFood* GetRandomFood() const;
    // The first entry of the item's type: Overcooked, Normal (Good) or Raw picture; nullptr when
    // the menu has no entry for the item.
    std::shared_ptr<engine::Sprite> GetSpriteByTypeFood(TypeFood foodType, StateFood stateFood) const;

protected:
    void Awake() override;
};

} // namespace halden
