/*
 * In a physics step, picks a target x from the held pointer or the lowest ball above the paddle,
 * then moves towards it at limited speed.
 */
#include "app/demos/DemoPaddle.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace halden {

using namespace engine;

void DemoPaddle::FixedUpdate() {
    auto* rb = GetComponent<Rigidbody2D>();
    if (!rb) return;
    Vector2 at = rb->position();
    // Its own x stays the target when no ball is above it.
    float targetX = at.x;
    Camera* camera = Camera::main();
    if (Input::GetPointer() && camera) {
        Vector2 p = Input::pointerPosition();
        // For a camera at z = -10 looking along +z the depth is 10, which lands on z = 0.
        targetX = camera->ScreenToWorldPoint({p.x, p.y, -camera->GetTransform()->position().z}).x;
    } else {
        float lowest = INFINITY;
        for (Object* ball : Object::FindAllByTag(ballTag)) {
            Vector3 b = ball->GetTransform()->position();
            if (b.y < lowest && b.y > at.y) {
                lowest = b.y;
                targetX = b.x;
            }
        }
    }
    targetX = std::clamp(targetX, -halfRange, halfRange);
    // At speed 7 and a step of 0.02 s this is 0.14 units.
    float maxStep = speed * Time::fixedDeltaTime();
    float x = at.x + std::clamp(targetX - at.x, -maxStep, maxStep);
    rb->MovePosition({x, at.y});
}

} // namespace halden
