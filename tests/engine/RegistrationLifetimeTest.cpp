// Engine services keep plain pointers to the components registered with them: the physics world
// its colliders and bodies, the event system its world pointer targets. Each case frees such
// components by one path and checks that no registration is left behind and that the frames after
// it run (in the sanitizer build: without reading freed memory).

#include "Recorder.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/ITriggerHandler2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/testing/Harness.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/WorldPointerTarget.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

using namespace engine;
using engine::testing::Harness;
using enginetest::Journal;
using enginetest::Recorder;

// A world pointer target that registers when it wakes and never removes itself: leaving is the
// event system's business when it is destroyed.
class PointerProbe : public Component, public WorldPointerTarget {
public:
    void OnWorldPointerDown(Vector2, bool) override {}
    void OnWorldPointerUp(Vector2, bool) override {}

protected:
    void Awake() override { EventSystem::Current()->AddWorldPointerTarget(this); }
};

// Destroys both sides of the first trigger overlap it hears of, and its own parent.
class DestroyOnTrigger : public Component, public ITriggerHandler2D {
public:
    void OnTriggerEnter2D(Collider2D* other) override {
        Object::Destroy(other->GetObject());
        Object::Destroy(GetObject());
        if (Object* parent = GetObject()->Parent()) Object::Destroy(parent);
    }
};

// An object with a trigger, a kinematic body and a world pointer target.
Object* Spawn(const std::string& name, Object* parent = nullptr, float x = 0) {
    Object* o = Object::Create(name, parent);
    o->GetTransform()->SetPosition({x, 0, 0});
    auto* body = o->AddComponent<Rigidbody2D>();
    body->bodyType = RigidbodyType2D::Kinematic;
    o->AddComponent<BoxCollider2D>()->isTrigger = true;
    o->AddComponent<PointerProbe>();
    return o;
}

// An object that spawns another one (in the scene that is current then) when it is disabled.
void SpawnerOfLateObjects(Journal& journal) {
    auto* r = Object::Create("Spawner")->AddComponent<Recorder>(&journal);
    r->onDisable = [](Recorder&) { Spawn("SpawnedWhileGoing"); };
}

struct FreeCase {
    const char* name;
    std::function<void(Journal&)> build;   // builds the scene "Play"
    std::function<void(Harness&)> free;    // frees what it built
};

void PrintTo(const FreeCase& c, std::ostream* os) { *os << c.name; }

class RegistrationLifetime : public ::testing::TestWithParam<FreeCase> {};

TEST_P(RegistrationLifetime, NothingStaysRegisteredOnceTheComponentsAreFreed) {
    const FreeCase& c = GetParam();
    Journal journal;
    Harness h({{"Play", [&](Scene&) { c.build(journal); }}, {"Empty", [](Scene&) {}}});
    auto* world = PhysicsWorld2D::Current();
    auto* events = EventSystem::Current();
    h.Step(2, 0.02f);
    ASSERT_GT(world->ColliderCount(), 0u);
    ASSERT_GT(events->WorldPointerTargetCount(), 0u);

    c.free(h);
    h.Step(3, 0.1f);  // several physics steps per frame
    EXPECT_EQ(world->ColliderCount(), 0u);
    EXPECT_EQ(world->BodyCount(), 0u);
    EXPECT_EQ(events->WorldPointerTargetCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    EveryPath, RegistrationLifetime,
    ::testing::Values(
        FreeCase{"Destroy", [](Journal&) { Spawn("A"); }, [](Harness&) { Object::Destroy(Object::FindByName("A")); }},
        FreeCase{"DestroyOfTheParent", [](Journal&) { Spawn("Child", Object::Create("Parent")); },
                 [](Harness&) { Object::Destroy(Object::FindByName("Parent")); }},
        FreeCase{"DestroyOfTheComponents", [](Journal&) { Spawn("A"); },
                 [](Harness&) {
                     Object* a = Object::FindByName("A");
                     Object::Destroy(a->GetComponent<BoxCollider2D>());
                     Object::Destroy(a->GetComponent<Rigidbody2D>());
                     Object::Destroy(a->GetComponent<PointerProbe>());
                 }},
        FreeCase{"DestroyInsideATriggerNotice",
                 [](Journal&) {
                     Spawn("Still", nullptr, 0.5f);
                     Spawn("Hit", Object::Create("Holder"), 50)->AddComponent<DestroyOnTrigger>();
                 },
                 // Moved onto the other: the first step's enter notice destroys both and the holder.
                 [](Harness&) { Object::FindByName("Hit")->GetTransform()->SetPosition({0, 0, 0}); }},
        FreeCase{"SceneUnload", [](Journal&) { Spawn("Child", Spawn("A")); },
                 [](Harness&) { SceneManager::LoadScene("Empty"); }},
        FreeCase{"ObjectsCreatedDuringTheUnload",
                 [](Journal& j) {
                     Spawn("A");
                     SpawnerOfLateObjects(j);
                 },
                 [](Harness&) { SceneManager::LoadScene("Empty"); }},
        FreeCase{"Shutdown",
                 [](Journal& j) {
                     Spawn("A");
                     Object::DontDestroyOnLoad(Spawn("Kept"));
                     SpawnerOfLateObjects(j);
                 },
                 [](Harness& h) { h.GetEngine().Shutdown(); }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
