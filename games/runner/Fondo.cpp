/*
 * Moves its object down by frame time; past the limit it snaps to the position Start recorded,
 * dropping the overshoot.
 */
#include "games/runner/Fondo.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace halden::runner {

using namespace engine;

void Fondo::Start() { startPosition = GetTransform()->position(); }

void Fondo::Update() {
    Transform* t = GetTransform();
    Vector3 p = t->position();
    p.y -= speed * Time::deltaTime();
    t->SetPosition(p.y < kResetBelow ? startPosition : p);
}

} // namespace halden::runner
