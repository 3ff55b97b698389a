// The 2D physics world with 500 trigger areas in motion, one physics step per frame (0.02 s
// frames through the headless harness, so a figure includes the frame around the step).
//
//   Kinematic   500 kinematic bodies with trigger boxes, each walking a small circle with
//               MovePosition in FixedUpdate (the waiter, the player)
//   Transform   500 trigger boxes without bodies, each moved by setting its Transform every frame
//               (dragged pieces, tweened objects)
//
// Counters: trigger_pairs is the number of overlapping pairs in the last step (each one sends
// enter or stay notices to both sides).
//
//   build/bench/halden_bench --benchmark_filter=Physics2D

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/ITriggerHandler2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/testing/Harness.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace engine;

constexpr int kBodies = 500;
constexpr float kStep = 0.02f;

// Walks a circle of radius 1.5 around where it started, and counts its trigger notices.
class Circler : public Component, public ITriggerHandler2D {
public:
    bool byTransform = false;
    Vector2 center{};
    float phase = 0;
    long notices = 0;

    void OnTriggerEnter2D(Collider2D*) override { ++notices; }
    void OnTriggerStay2D(Collider2D*) override { ++notices; }
    void OnTriggerExit2D(Collider2D*) override { ++notices; }

protected:
    void FixedUpdate() override {
        phase += 0.05f;
        Vector2 p = center + Vector2{std::cos(phase), std::sin(phase)} * 1.5f;
        if (byTransform) GetTransform()->SetPosition({p.x, p.y, 0});
        else GetComponent<Rigidbody2D>()->MovePosition(p);
    }
};

void RunField(benchmark::State& state, bool byTransform) {
    engine::testing::Harness h;
    h.Load([&](Scene&) {
        // A 25 × 20 grid, 2 units apart: neighbours' circles cross, so areas keep meeting.
        for (int i = 0; i < kBodies; ++i) {
            Object* o = Object::Create("Item");
            Vector2 c{float(i % 25) * 2.0f, float(i / 25) * 2.0f};
            o->GetTransform()->SetPosition({c.x, c.y, 0});
            auto* box = o->AddComponent<BoxCollider2D>();
            box->size = {1, 1};
            box->isTrigger = true;
            if (!byTransform) {
                auto* rb = o->AddComponent<Rigidbody2D>();
                rb->bodyType = RigidbodyType2D::Kinematic;
            }
            auto* mover = o->AddComponent<Circler>();
            mover->byTransform = byTransform;
            mover->center = c;
            mover->phase = float(i % 7);
        }
    });
    h.Step(5, kStep);
    auto* world = Engine::Current()->GetSystem<PhysicsWorld2D>();
    for (auto _ : state) h.Step(1, kStep);
    state.counters["trigger_pairs"] = double(world->TriggerPairCount());
    state.counters["steps_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Physics2D_500KinematicTriggerBodies(benchmark::State& state) { RunField(state, false); }
void BM_Physics2D_500TransformMovedTriggersWithoutBodies(benchmark::State& state) { RunField(state, true); }

BENCHMARK(BM_Physics2D_500KinematicTriggerBodies)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Physics2D_500TransformMovedTriggersWithoutBodies)->Unit(benchmark::kMicrosecond);

} // namespace
