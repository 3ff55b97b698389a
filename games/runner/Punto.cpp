/*
 * Moves items down each frame and handles their contact with the figure. FallingItem owns the
 * fall, the removal and the trigger test, and calls the virtual Caught for the effect, so Punto
 * and Bomba supply only their change to motivacionActual. That sum is not limited here: Move
 * clamps it in its next physics step.
 */
#include "games/runner/Punto.h"

#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "games/runner/Move.h"

namespace halden::runner {

using namespace engine;

void FallingItem::Start() {
    rb = GetComponent<Rigidbody2D>();
    if (!move) move = FindObjectOfType<Move>();
    // Without a main camera screenXY stays at zero, so items are removed as soon as they drop
    // below y = 0.
    if (Camera* camera = Camera::main()) {
        Vector3 corner = camera->ScreenToWorldPoint({float(Screen::width()), float(Screen::height()), camera->GetTransform()->position().z});
        screenXY = {corner.x, corner.y};
    }
}

void FallingItem::Update() {
    Transform* t = GetTransform();
    Vector3 p = t->position();
    p.y -= speed * Time::deltaTime();
    t->SetPosition(p);
    if (p.y < 2 * screenXY.y) Object::Destroy(GetObject());
}

void FallingItem::OnTriggerEnter2D(Collider2D* other) {
    // The collider may sit on a child of the figure, so the object that owns the rigid body is
    // tested for the tag as well as the collider's own.
    Object* body = other->attachedRigidbody() ? other->attachedRigidbody()->GetObject() : other->GetObject();
    if (!body->CompareTag("Player") && !other->GetObject()->CompareTag("Player")) return;
    if (GetObject()->IsPendingDestroy()) return;  // caught already in this step
    if (Move* player = move.Get()) Caught(*player);
    Object::Destroy(GetObject());
}

void Punto::Caught(Move& player) {
    player.SonidoPunto();
    player.motivacionActual += float(motivacion);
}

void Bomba::Update() {
    // The share is taken of the motivation as it was in the frame before the catch.
    if (Move* player = move.Get()) motivacion = porcentaje * player->motivacionActual;
    FallingItem::Update();
}

void Bomba::Caught(Move& player) {
    player.SonidoPunto();
    // With motivation 200 and porcentaje 0.3, Update stored 60, so the catch leaves 140.
    player.motivacionActual -= motivacion;
}

} // namespace halden::runner
