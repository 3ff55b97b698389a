// The layer test and the two detectors: only bodies of the listened layers are reported, on
// entry, on each step while they stay and on exit.

#include "games/kit/CollisionDetector.h"
#include "games/kit/LayerDetection.h"
#include "games/kit/TriggerDetector.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Object;
using halden::LayerDetection;
using Journal = std::vector<std::string>;

// The mask has one bit per layer, while the layer is a plain index: layer 8 is in the mask 1 << 8,
// whose value is 256.
struct LayerCase {
    int mask;
    int layer;
    bool contained;
};

TEST(LayerDetection, TellsWhetherTheObjectsLayerIsInTheMask) {
    // A mask of 0 holds no layer, not even layer 0, and -1 has all 32 bits set. Layer 31 is the
    // sign bit: there the masked value is negative, so a test for "greater than zero" instead of
    // "not zero" would miss it.
    const LayerCase cases[] = {
        {1 << 8, 8, true}, {1 << 8, 9, false}, {(1 << 8) | (1 << 3), 3, true}, {0, 0, false}, {-1, 31, true},
        {1 << 31, 31, true}, {1 << 31, 0, false}, {-1, 0, true},
    };
    for (const auto& c : cases) {
        Object* o = nullptr;
        engine::testing::Harness h;
        h.Load([&](engine::Scene&) { o = Object::Create("Cuerpo"); });
        o->layer = c.layer;
        EXPECT_EQ(LayerDetection::DetectContainedLayers(c.mask, o), c.contained) << c.mask << " " << c.layer;
    }
    // Without an object the answer is false even for the mask that holds every layer.
    EXPECT_FALSE(LayerDetection::DetectContainedLayers(-1, nullptr));
}

// Makes a unit box centred on x and y. Only dynamic bodies get gravity, so a kinematic one stays
// where it is until a test moves it.
Object* Box(const std::string& name, float x, float y, bool trigger, int layer, engine::RigidbodyType2D type) {
    Object* o = Object::Create(name);
    o->layer = layer;
    o->GetTransform()->SetPosition({x, y, 0});
    auto* box = o->AddComponent<engine::BoxCollider2D>();
    box->size = {1, 1};
    box->isTrigger = trigger;
    auto* rb = o->AddComponent<engine::Rigidbody2D>();
    rb->bodyType = type;
    rb->gravityScale = type == engine::RigidbodyType2D::Dynamic ? 1 : 0;
    return o;
}

TEST(TriggerDetector, ReportsOnlyBodiesOfItsLayersAsTheyEnterStayAndLeave) {
    engine::testing::Harness h;
    Journal journal;
    Object* waiter = nullptr;
    Object* cat = nullptr;
    h.Load([&](engine::Scene&) {
        Object* area = Box("Estacion", 0, 0, true, 0, engine::RigidbodyType2D::Static);
        auto* detector = area->AddComponent<halden::TriggerDetector>();
        // The waiter's layer 8 is in this mask and the cat's layer 9 is not. Both go to the same
        // spot at the same time, so a missing filter would show up as extra lines in the journal.
        detector->detectionLayer = 1 << 8;
        detector->OnTriggerEntered.AddListener([&](Object* o) { journal.push_back("entered " + o->name); });
        detector->OnTriggerStayed.AddListener([&](Object* o) { journal.push_back("stayed " + o->name); });
        detector->OnTriggerExited.AddListener([&](Object* o) { journal.push_back("exited " + o->name); });
        waiter = Box("Mesero", 5, 0, false, 8, engine::RigidbodyType2D::Kinematic);
        cat = Box("Gato", 5, 3, false, 9, engine::RigidbodyType2D::Kinematic);
    });
    h.Step(1, 0.02f);
    waiter->GetComponent<engine::Rigidbody2D>()->MovePosition({0, 0});
    cat->GetComponent<engine::Rigidbody2D>()->MovePosition({0, 0});
    // The number of steps spent inside decides how often "stayed" is written. Changing these
    // counts or the 0.02 second frame means changing the expected journal too.
    h.Step(3, 0.02f);
    waiter->GetComponent<engine::Rigidbody2D>()->MovePosition({5, 0});
    h.Step(2, 0.02f);
    EXPECT_EQ(journal, (Journal{"entered Mesero", "stayed Mesero", "stayed Mesero", "exited Mesero"}));
}

TEST(CollisionDetector, ReportsTheSolidContactsOfItsLayersOnly) {
    engine::testing::Harness h;
    Journal journal;
    h.Load([&](engine::Scene&) {
        Object* floor = Box("Suelo", 0, 0, false, 0, engine::RigidbodyType2D::Static);
        // The floor reaches from x -10 to 10 with its top at y 0.5. The falling boxes start with
        // their lower edges at 0.7, a gap of 0.2, so they are apart at first and the contact
        // happens during the run. At x -3 and 3 they land without touching each other.
        floor->GetComponent<engine::BoxCollider2D>()->size = {20, 1};
        auto* detector = floor->AddComponent<halden::CollisionDetector>();
        detector->detectionLayer = 1 << 4;
        // The name written is that of the body that hit the floor, not of the floor that carries
        // the detector.
        detector->OnCollisionEntered.AddListener([&](const engine::Collision2D& c) { journal.push_back("entered " + c.GetObject()->name); });
        Box("Gota", -3, 1.2f, false, 4, engine::RigidbodyType2D::Dynamic);
        Box("Hoja", 3, 1.2f, false, 5, engine::RigidbodyType2D::Dynamic);
    });
    h.RunFor(1.0f, 0.02f);
    // The drop lies on the floor for the rest of the second, yet it is reported once: entry is
    // raised when the contact begins, not while it lasts.
    EXPECT_EQ(journal, (Journal{"entered Gota"}));
}

} // namespace
