#pragma once
// ConstraintClamper: holds a moved element inside bounds. When it first runs it records its
// position; every frame its position becomes (x clamped between the horizontal positions of
// constraintLeft and constraintRight, y clamped between the vertical position of constraintDown
// and the recorded start height, depth 0). A missing marker leaves that bound open.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace halden {

class ConstraintClamper : public engine::Component {
public:
    ConstraintClamper() = default;
    ConstraintClamper(const ConstraintClamper&) = default;
    const char* TypeName() const override { return "ConstraintClamper"; }

    engine::Ref<engine::Transform> constraintLeft;
    engine::Ref<engine::Transform> constraintRight;
    engine::Ref<engine::Transform> constraintDown;

    engine::Vector3 InitialPos() const { return initialPos_; }

protected:
    void Start() override;
    void Update() override;

private:
    engine::Vector3 initialPos_{};
};

} // namespace halden
