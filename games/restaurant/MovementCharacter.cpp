/*
 * Turns a pointer press into a walk of the waiter's body. Update filters the press and converts it
 * to a world point, and WalkTo starts the move and the turn. Start must have found the camera and
 * the body, or presses have no effect.
 */
#include "games/restaurant/MovementCharacter.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "games/restaurant/ClickableElement.h"

#include <algorithm>
#include <cmath>

namespace halden {

namespace {
engine::Ref<MovementCharacter>& Current() {
    static engine::Ref<MovementCharacter> current;
    return current;
}
} // namespace

MovementCharacter* MovementCharacter::Instance() { return Current().Get(); }

// The instance that woke last is the one Instance() returns.
void MovementCharacter::Awake() { Current() = engine::Ref<MovementCharacter>(this); }

void MovementCharacter::Start() {
    cam = engine::Ref<engine::Camera>(engine::Camera::main());
    rb2D = engine::Ref<engine::Rigidbody2D>(GetComponent<engine::Rigidbody2D>());
}

void MovementCharacter::Update() {
    engine::EventSystem* events = engine::EventSystem::Current();
    if ((events && events->IsPointerOverUI()) || !engine::Input::GetPointerDown()) return;
    engine::Camera* camera = cam.Get();
    if (!camera) return;
    mousePos = engine::Input::pointerPosition();
    // The distance from the camera to the plane z = 0: a camera at z = -10 gives a depth of 10.
    const float depth = -camera->GetTransform()->position().z;
    WalkTo(camera->ScreenToWorldPoint({mousePos.x, mousePos.y, depth}));
}

void MovementCharacter::WalkTo(engine::Vector3 worldPoint) {
    engine::Rigidbody2D* body = rb2D.Get();
    if (!body) return;
    const engine::Vector3 from = GetTransform()->position();
    const engine::Vector2 point{worldPoint.x, worldPoint.y};
    const engine::Vector2 direction{point.x - from.x, point.y - from.y};
    const float distance = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    // A new walk replaces the one under way (two moves of one body would both run).
    engine::Tweens::Kill(body);
    // The distance doubles as the duration: 0.4 units take 0.4 seconds, while 5 units are cut to 1
    // second.
    engine::Tweens::DOMove(body, point, std::clamp(distance, 0.0f, 1.0f));
    // A tap on the waiter's own position has no direction, so the present facing is kept.
    if (distance > 0) {
        // Up axis towards the point: the angle of the direction, measured from +y.
        const float degrees = std::atan2(-direction.x, direction.y) * 180.0f / engine::kPi;
        // For a point straight to the right, direction (1, 0), atan2(-1, 0) gives -90 degrees, a
        // clockwise quarter turn from up.
        GetTransform()->SetEulerAngles({0, 0, degrees});
    }
}

} // namespace halden
