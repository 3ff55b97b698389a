/*
 * Spawns balls on a timer, counts those that fall below the miss line and those reported through
 * Caught(), and rewrites the score text after each change. Update() drives the drops and the
 * misses; Caught() is the way in for catches.
 */
#include "app/demos/PhysicsDemoController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "platform/content/Content.h"

#include <fmt/format.h>

namespace halden {

using namespace engine;
using platform::Content;

void PhysicsDemoController::Start() {
    untilNext_ = 0;
    ShowScore();
}

void PhysicsDemoController::Update() {
    untilNext_ -= Time::deltaTime();
    if (untilNext_ <= 0) {
        DropBall();
        // Adding the interval instead of setting it carries the overshoot on: at -0.01 the next
        // wait is 1.39 seconds, so the drops keep their average pace.
        untilNext_ += interval;
    }
    for (Object* ball : Object::FindAllByTag("Ball")) {
        if (ball->GetTransform()->position().y >= missBelow) continue;
        ++missed_;
        Object::Destroy(ball);
        ShowScore();
    }
}

void PhysicsDemoController::DropBall() {
    std::uniform_real_distribution<float> across(-halfWidth, halfWidth);
    Object* ball = Object::Create(fmt::format("Ball {}", ++dropped_));
    ball->tag = "Ball";
    Transform* t = ball->GetTransform();
    t->SetPosition({across(random_), dropHeight, 0});
    // The sprite is one unit across; the scale makes it the ball's size, outline included.
    t->SetLocalScale({2 * ballRadius, 2 * ballRadius, 1});
    auto* look = ball->AddComponent<SpriteRenderer>();
    look->sprite = ballSprite;
    look->color = ballColor;
    look->sortingOrder = 1;
    // The radius is scaled with the object: 0.5 × (2 × 0.3) = 0.3, which is ballRadius.
    ball->AddComponent<CircleCollider2D>()->radius = 0.5f;
    auto* rb = ball->AddComponent<Rigidbody2D>();
    rb->bodyType = RigidbodyType2D::Dynamic;
    rb->gravityScale = 0.6f;
}

void PhysicsDemoController::Caught(Object* ball) {
    // A ball already on its way out is skipped, so a second report of the same ball cannot count
    // twice.
    if (ball->IsPendingDestroy()) return;
    ++caught_;
    Object::Destroy(ball);
    if (AudioSource* sound = catchSound.Get()) sound->Play();
    ShowScore();
}

void PhysicsDemoController::ShowScore() {
    if (Text* text = score.Get())
        text->SetText(Content::Format("demos.physics.score", {{"caught", std::to_string(caught_)}, {"missed", std::to_string(missed_)}}));
}

} // namespace halden
