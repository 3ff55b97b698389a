#include "shell/ConstraintClamper.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <limits>

namespace halden {

void ConstraintClamper::Start() { initialPos_ = GetTransform()->position(); }

void ConstraintClamper::Update() {
    constexpr float inf = std::numeric_limits<float>::infinity();
    const engine::Vector3 p = GetTransform()->position();
    const float left = constraintLeft ? constraintLeft->position().x : -inf;
    const float right = constraintRight ? constraintRight->position().x : inf;
    const float down = constraintDown ? constraintDown->position().y : -inf;
    // std::clamp wants lo <= hi; markers authored the wrong way round still give a position.
    const float x = std::max(left, std::min(p.x, right));
    const float y = std::max(down, std::min(p.y, initialPos_.y));
    GetTransform()->SetPosition({x, y, 0});
}

} // namespace halden
