/*
 * Answers whether a live engine is building a scene, and numbers listeners from 1, since 0 means
 * none.
 */
#include "engine/core/Event.h"

#include "engine/core/Engine.h"

namespace engine {

bool IsBuildingScene() {
    Engine* e = Engine::Current();
    return e && e->IsBuildingScene();
}

namespace detail {
uint64_t NextListenerId() {
    static uint64_t next = 1;
    return next++;
}
} // namespace detail

} // namespace engine
