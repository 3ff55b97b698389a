/*
 * Lets through only objects with the ball's tag and hands them to the controller, if one is set.
 */
#include "app/demos/DemoCatcher.h"

#include "app/demos/PhysicsDemoController.h"
#include "engine/core/Object.h"
#include "engine/physics2d/Collider2D.h"

namespace halden {

void DemoCatcher::OnTriggerEnter2D(engine::Collider2D* other) {
    engine::Object* ball = other->GetObject();
    if (!ball->CompareTag(ballTag)) return;
    if (PhysicsDemoController* c = controller.Get()) c->Caught(ball);
}

} // namespace halden
