#pragma once
// SpriteFood: the three pictures of one menu item (raw, cooked and overcooked).

#include "games/restaurant/TypeFood.h"

#include <memory>

namespace engine {
class Sprite;
}

namespace halden {

struct SpriteFood {
    TypeFood foodType = TypeFood::EmpanadaCarne;
    std::shared_ptr<engine::Sprite> Raw;
    std::shared_ptr<engine::Sprite> Normal;
    std::shared_ptr<engine::Sprite> Overcooked;
};

} // namespace halden
