/*
 * Answers menu questions from sprList: a random item for an order, or the picture for a type and
 * state.
 */
#include "games/restaurant/PoolSpritesAdmin.h"

#include "engine/core/Ref.h"
#include "platform/system/Random.h"

namespace halden {

namespace {
engine::Ref<PoolSpritesAdmin>& Current() {
    static engine::Ref<PoolSpritesAdmin> current;
    return current;
}
} // namespace

PoolSpritesAdmin* PoolSpritesAdmin::Instance() { return Current().Get(); }

void PoolSpritesAdmin::Awake() { Current() = engine::Ref<PoolSpritesAdmin>(this); }

// The pointer refers into sprList, so it must not be kept across a change of that list.
const SpriteFood* PoolSpritesAdmin::GetRandomFood() const {
    if (sprList.empty()) return nullptr;
    // The upper bound is exclusive: a menu of 4 entries gives an index from 0 to 3, each valid.
    return &sprList[size_t(platform::Random::Shared().RangeInt(0, int(sprList.size())))];
}

std::shared_ptr<engine::Sprite> PoolSpritesAdmin::GetSpriteByTypeFood(TypeFood foodType, StateFood stateFood) const {
    for (const SpriteFood& entry : sprList) {
        if (entry.foodType != foodType) continue;
        switch (stateFood) {
        case StateFood::Overcooked: return entry.Overcooked;
        case StateFood::Good: return entry.Normal;
        default: return entry.Raw;
        }
    }
    return nullptr;
}

} // namespace halden
