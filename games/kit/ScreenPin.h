#pragma once
// ScreenPin: keeps a user-interface element over a point of the game world (an order bubble
// over its table), offset by `worldOffset`. It places the element each time it is shown and
// again whenever the screen changes size; a world point that moves is not followed.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace halden {

class ScreenPin : public engine::Component {
public:
    ScreenPin() = default;
    ScreenPin(const ScreenPin&) = default;
    const char* TypeName() const override { return "ScreenPin"; }

    engine::Ref<engine::Transform> target;
    engine::Vector3 worldOffset{};

    void Pin();

protected:
    void OnEnable() override { Pin(); }
    void Update() override;

private:
    int width_ = 0;
    int height_ = 0;
};

} // namespace halden
