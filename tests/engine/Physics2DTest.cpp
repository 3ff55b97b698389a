// 2D physics: trigger and collision notices through the frame, layers, falling bodies, colliders
// switched off and on, destruction inside a notice, outlines, queries and the pointer on colliders.

#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSimulator.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CapsuleCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/ICollisionHandler2D.h"
#include "engine/physics2d/IMouseHandler2D.h"
#include "engine/physics2d/ITriggerHandler2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace engine;
using engine::testing::Harness;
using Journal = std::vector<std::string>;

// One physics step per frame.
constexpr float kStep = 0.02f;

// Writes every contact notice as "<self> <Notice> <other>" (and, for triggers, the other's x).
class ContactLog : public Component, public ITriggerHandler2D, public ICollisionHandler2D {
public:
    // The journal is borrowed, not owned, and must not be null, since every notice is written
    // through it without a check. Copies of the component share the same journal.
    explicit ContactLog(Journal* journal) : journal_(journal) {}
    ContactLog(const ContactLog&) = default;

    // Optional hooks that let a test act from inside a notice. They run after the line has been
    // written, so the journal keeps the entry even when the hook destroys this object.
    std::function<void(ContactLog&, Collider2D*)> onTriggerEnter;
    std::function<void(ContactLog&, const Collision2D&)> onCollisionEnter;

    void OnTriggerEnter2D(Collider2D* other) override {
        Note("TriggerEnter", other);
        if (onTriggerEnter) onTriggerEnter(*this, other);
    }
    void OnTriggerStay2D(Collider2D* other) override { Note("TriggerStay", other); }
    void OnTriggerExit2D(Collider2D* other) override { Note("TriggerExit", other); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        Note("CollisionEnter", c.collider);
        if (onCollisionEnter) onCollisionEnter(*this, c);
    }
    void OnCollisionStay2D(const Collision2D& c) override { Note("CollisionStay", c.collider); }
    void OnCollisionExit2D(const Collision2D& c) override { Note("CollisionExit", c.collider); }

private:
    // Reads the other object's x at the moment of the notice, rounded to one decimal, so an entry
    // also shows at which step the notice came. Collision notices get the position too.
    void Note(const char* what, Collider2D* other) {
        journal_->push_back(fmt::format("{} {} {} @{:.1f}", Name(), what, other->Name(), other->GetTransform()->position().x));
    }
    Journal* journal_;
};

// Moves its body by `step` every physics step through MovePosition.
class Walker : public Component {
public:
    Vector2 step{};

protected:
    // Needs a Rigidbody2D on the same object, as the result is used unchecked. The target is
    // worked out from the body's own position, so the steps add up from one physics step to the
    // next.
    void FixedUpdate() override {
        auto* rb = GetComponent<Rigidbody2D>();
        rb->MovePosition(rb->position() + step);
    }
};

// Without a call to AddBody the box stays a collider with no body. With a null journal the object
// has no log, so just the other side of a contact can show up in the checks.
Object* MakeBox(const std::string& name, Vector2 at, Vector2 size, bool trigger, Journal* journal = nullptr) {
    Object* o = Object::Create(name);
    o->GetTransform()->SetPosition({at.x, at.y, 0});
    auto* box = o->AddComponent<BoxCollider2D>();
    box->size = size;
    box->isTrigger = trigger;
    if (journal) o->AddComponent<ContactLog>(journal);
    return o;
}

// Gravity is off unless a test asks for it, so a dynamic body stays where it was put and positions
// in the journal remain predictable.
Rigidbody2D* AddBody(Object* o, RigidbodyType2D type, float gravityScale = 0) {
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->bodyType = type;
    rb->gravityScale = gravityScale;
    return rb;
}

// Keeps the lines that start with the prefix, in their original order. As a line starts with the
// receiver's name, this picks out one side of a contact and leaves the order between the two sides
// unchecked. The match is on plain text, so names in one test should not be prefixes of each
// other.
std::vector<std::string> Filter(const Journal& j, const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& line : j)
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

// ---- triggers ----

TEST(Physics2D, KinematicBodyMovedOntoAStaticTriggerGetsEnterThenStayOnEachStepThenExit) {
    Harness h;
    Journal journal;
    h.Load([&](Scene&) {
        // Both boxes have a half width of 0.5, so they overlap while their centres are less than 1
        // apart.
        MakeBox("Area", {0, 0}, {1, 1}, /*trigger*/ true, &journal);
        Object* mover = MakeBox("Waiter", {-2.9f, 0}, {1, 1}, false, &journal);
        AddBody(mover, RigidbodyType2D::Kinematic);
        mover->AddComponent<Walker>()->step = {0.5f, 0};
    });
    // x after each step: -2.4 -1.9 -1.4 -0.9 -0.4 0.1 0.6 1.1 1.6
    h.Step(9, kStep);

    // The step to -0.9 is the first with a distance below 1 and gives the enter; -0.4, 0.1 and 0.6
    // give the stays. At 1.1 the boxes are apart, and the exit carries the position already
    // outside. The steps to 1.6 and before -0.9 add nothing.
    EXPECT_EQ(Filter(journal, "Area"), (Journal{
                                           "Area TriggerEnter Waiter @-0.9",
                                           "Area TriggerStay Waiter @-0.4",
                                           "Area TriggerStay Waiter @0.1",
                                           "Area TriggerStay Waiter @0.6",
                                           "Area TriggerExit Waiter @1.1",
                                       }));
    // The side that is not a trigger hears the same five notices. The area does not move, so its x
    // reads 0.0 throughout.
    EXPECT_EQ(Filter(journal, "Waiter"), (Journal{
                                             "Waiter TriggerEnter Area @0.0",
                                             "Waiter TriggerStay Area @0.0",
                                             "Waiter TriggerStay Area @0.0",
                                             "Waiter TriggerStay Area @0.0",
                                             "Waiter TriggerExit Area @0.0",
                                         }));
}

TEST(Physics2D, SeveralPhysicsStepsInOneFrameEachReportAStay) {
    Harness h;
    Journal journal;
    h.Load([&](Scene&) {
        // Neither object has a body, and Item has no log, so the journal holds the area's side
        // alone.
        MakeBox("Area", {0, 0}, {2, 2}, true, &journal);
        MakeBox("Item", {0.5f, 0}, {1, 1}, false);
    });
    h.Step(1, kStep);      // enter
    h.Step(1, 3 * kStep);  // three steps in one frame
    // The first frame gives the enter. The second lasts 0.06 s, which is three steps of 0.02 s,
    // and each step must report its own stay instead of one for the whole frame.
    EXPECT_EQ(journal, (Journal{"Area TriggerEnter Item @0.5", "Area TriggerStay Item @0.5", "Area TriggerStay Item @0.5",
                                "Area TriggerStay Item @0.5"}));
}

struct PairingCase {
    const char* name;
    // An empty optional means that the object gets no Rigidbody2D at all, which is a different
    // case from a static body.
    std::optional<RigidbodyType2D> moverBody, targetBody;
    bool moverIsTrigger, targetIsTrigger;
};

// GoogleTest finds this overload through the argument's type and prints the case name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const PairingCase& c, std::ostream* os) { *os << c.name; }

class TriggerPairing : public ::testing::TestWithParam<PairingCase> {};

// Whatever the bodies (none at all included), an overlap with a trigger is reported, also when
// the overlap comes from setting the Transform rather than from the physics.
TEST_P(TriggerPairing, ObjectMovedByItsTransformOntoATriggerGetsEnter) {
    const PairingCase& c = GetParam();
    Harness h;
    Journal journal;
    Object* mover = nullptr;
    h.Load([&](Scene&) {
        Object* target = MakeBox("Target", {0, 0}, {1, 1}, c.targetIsTrigger, &journal);
        if (c.targetBody) AddBody(target, *c.targetBody);
        mover = MakeBox("Mover", {5, 0}, {1, 1}, c.moverIsTrigger, &journal);
        if (c.moverBody) AddBody(mover, *c.moverBody);
    });
    // Starts 5 units apart, so two steps must pass in silence. This shows that the enter below
    // comes from the move and not from the set-up.
    h.Step(2, kStep);
    EXPECT_TRUE(journal.empty());

    // The centres are now 0.3 and 0.2 apart, well inside the combined half size of 1 on both axes.
    mover->GetTransform()->SetPosition({0.3f, 0.2f, 0});
    h.Step(1, kStep);
    // Both sides get the enter whichever of them is the trigger. The mover's x still reads 0.3, so
    // the step has not pushed it out of the overlap.
    EXPECT_EQ(Filter(journal, "Target"), (Journal{"Target TriggerEnter Mover @0.3"}));
    EXPECT_EQ(Filter(journal, "Mover"), (Journal{"Mover TriggerEnter Target @0.0"}));
}

// At least one side of each case is a trigger, since two solid colliders would give collision
// notices instead. The case names become part of the test names, so they must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Physics2D, TriggerPairing,
    ::testing::Values(
        PairingCase{"NoBodiesTriggerTarget", std::nullopt, std::nullopt, false, true},
        PairingCase{"NoBodiesTriggerMover", std::nullopt, std::nullopt, true, false},
        PairingCase{"NoBodiesBothTriggers", std::nullopt, std::nullopt, true, true},
        PairingCase{"KinematicOntoStatic", RigidbodyType2D::Kinematic, RigidbodyType2D::Static, false, true},
        PairingCase{"KinematicOntoKinematic", RigidbodyType2D::Kinematic, RigidbodyType2D::Kinematic, true, false},
        PairingCase{"DynamicOntoNoBody", RigidbodyType2D::Dynamic, std::nullopt, false, true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(Physics2D, ScreenSpaceElementDraggedOverADropZoneGetsEnterAndExitInPixels) {
    Harness h;
    Journal journal;
    RectTransform* card = nullptr;
    h.Load([&](Scene&) {
        Object* canvas = Object::CreateUI("Canvas");
        canvas->AddComponent<Canvas>();
        Object* drawer = Object::CreateUI("Drawer", canvas);
        drawer->GetRectTransform()->anchoredPosition = {300, 400};
        drawer->GetRectTransform()->sizeDelta = {200, 100};
        auto* zone = drawer->AddComponent<BoxCollider2D>();
        // The collider is sized in the same pixels as the rectangle. Along x the half widths add
        // up to 100 + 60 = 160, which is the distance where contact starts.
        zone->size = {200, 100};
        zone->isTrigger = true;
        Object* cardObject = Object::CreateUI("Card", canvas);
        card = cardObject->GetRectTransform();
        card->anchoredPosition = {-300, -400};
        cardObject->AddComponent<BoxCollider2D>()->size = {120, 60};
        cardObject->AddComponent<ContactLog>(&journal);
    });
    // One step with the card far from the drawer, so that the later enter has to come from the
    // drag.
    h.Step(1, kStep);
    // The canvas places its centre-anchored children around the middle of the 1080×1920 screen.
    card->anchoredPosition = {300 - 150, 400};  // 10 px of overlap on the drawer's left
    h.Step(1, kStep);
    card->anchoredPosition = {300 - 170, 400};  // 10 px apart
    h.Step(1, kStep);
    // The centres are 150 apart in the first position and 170 in the second, on either side of
    // 160. The drawer's x is 540 + 300 = 840 because world positions on the canvas count from the
    // screen's lower-left corner.
    EXPECT_EQ(journal, (Journal{"Card TriggerEnter Drawer @840.0", "Card TriggerExit Drawer @840.0"}));
}

TEST(Physics2D, IgnoredLayerPairsReportNothingWhileOtherLayersStillMeet) {
    Harness h;
    Journal journal;
    Object* onIgnoredLayer = nullptr;
    Object* onOtherLayer = nullptr;
    Object* zone = nullptr;
    h.Load([&](Scene&) {
        zone = MakeBox("Zone", {0, 0}, {2, 2}, true, &journal);
        zone->layer = 8;
        onIgnoredLayer = MakeBox("Ghost", {0, 0}, {1, 1}, false);
        onIgnoredLayer->layer = 9;
        onOtherLayer = MakeBox("Guest", {0, 0}, {1, 1}, false);
        onOtherLayer->layer = 10;
    });
    // Set before the first step, so the zone and the ghost have no contact yet that would have to
    // end.
    Physics2D::IgnoreLayerCollision(8, 9);
    // The pair was given as (8, 9) and is asked for as (9, 8): the order of the two layers does
    // not matter. The mask of layer 8 must show the same setting.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(Physics2D::MaskContains(Physics2D::GetLayerCollisionMask(8), 9));
    h.Step(2, kStep);
    EXPECT_EQ(journal, (Journal{"Zone TriggerEnter Guest @0.0", "Zone TriggerStay Guest @0.0"}));

    // Moving the ghost to a layer the zone meets brings it in.
    journal.clear();
    onIgnoredLayer->layer = 11;
    h.Step(1, kStep);
    // The ghost counts as a new contact and gets an enter, while the guest's running contact goes
    // on with a stay and is not restarted by the change of layer.
    EXPECT_EQ(journal, (Journal{"Zone TriggerEnter Ghost @0.0", "Zone TriggerStay Guest @0.0"}));

    // Queries take masks over the same layers.
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}, 1 << 10).size(), 1u);
    // Bit n of the mask stands for layer n. The zone on 8 and the ghost on 11 are hit, and the
    // guest on 10 is masked out although it covers the same point.
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}, (1 << 8) | (1 << 11)).size(), 2u);
}

TEST(Physics2D, IgnoredLayersLetADynamicBodyFallThroughAFloor) {
    Harness h;
    Rigidbody2D* ball = nullptr;
    h.Load([&](Scene&) {
        Object* floor = MakeBox("Floor", {0, 0}, {10, 1}, false);
        floor->layer = 8;
        Object* b = Object::Create("Ball");
        b->layer = 9;
        b->GetTransform()->SetPosition({0, 2, 0});
        b->AddComponent<CircleCollider2D>()->radius = 0.25f;
        ball = AddBody(b, RigidbodyType2D::Dynamic, 1);
    });
    Physics2D::IgnoreLayerCollision(8, 9);
    h.RunFor(1.5f, kStep);
    // A solid floor would hold the ball at y 0.75, its top at 0.5 plus the radius of 0.25. A
    // position below -2 therefore means that it went through.
    EXPECT_LT(ball->GetTransform()->position().y, -2.0f);
}

// ---- bodies ----

TEST(Physics2D, FallingDynamicBodyLandsOnAKinematicPaddleAndRestsThere) {
    Harness h;
    Journal journal;
    Object* ball = nullptr;
    std::vector<ContactPoint2D> firstContacts;
    h.Load([&](Scene&) {
        Object* paddle = MakeBox("Paddle", {0, 0}, {4, 0.5f}, false);
        AddBody(paddle, RigidbodyType2D::Kinematic);
        ball = Object::Create("Ball");
        ball->GetTransform()->SetPosition({0.3f, 4, 0});
        ball->AddComponent<CircleCollider2D>()->radius = 0.5f;
        AddBody(ball, RigidbodyType2D::Dynamic, 1);
        ball->AddComponent<ContactLog>(&journal)->onCollisionEnter = [&](ContactLog&, const Collision2D& c) {
            // The contacts are copied out because the checks run after the notice has returned.
            firstContacts = c.contacts;
            // A collision is seen from the receiver: otherCollider is the ball's own collider, and
            // collider, which the journal names, is the paddle's.
            EXPECT_EQ(c.otherCollider->Name(), "Ball");
            EXPECT_NE(c.rigidbody, nullptr);
        };
    });
    // Waits at most 200 frames, 4 s of simulated time. It is an ASSERT because front() on an empty
    // journal would be undefined behaviour.
    ASSERT_TRUE(h.RunUntil([&] { return !journal.empty(); }, 200, kStep));
    EXPECT_EQ(journal.front(), "Ball CollisionEnter Paddle @0.0");
    ASSERT_FALSE(firstContacts.empty());
    EXPECT_NEAR(firstContacts[0].normal.y, 1.0f, 1e-3f);  // from the paddle up to the ball
    // The contact lies on the paddle's top side, at half its height of 0.5. The tolerance leaves
    // room for how deep the ball gets within one step.
    EXPECT_NEAR(firstContacts[0].point.y, 0.25f, 0.05f);

    h.RunFor(1.0f, kStep);
    Vector3 p = ball->GetTransform()->position();
    EXPECT_NEAR(p.y, 0.75f, 0.03f);  // resting: paddle top 0.25 + radius 0.5
    EXPECT_NEAR(p.x, 0.3f, 1e-3f);
    // A body at rest keeps reporting a stay. An exit as the last entry would mean that the ball
    // had bounced off or lost contact.
    EXPECT_EQ(journal.back(), "Ball CollisionStay Paddle @0.0");
}

TEST(Physics2D, FallingBodyIsCaughtByAPlayersTriggerArea) {
    Harness h;
    Journal journal;
    Object* item = nullptr;
    h.Load([&](Scene&) {
        Object* player = MakeBox("Player", {1, -3}, {1.5f, 0.5f}, true, &journal);
        player->tag = "Player";
        AddBody(player, RigidbodyType2D::Kinematic);
        item = Object::Create("Point");
        item->GetTransform()->SetPosition({1, 3, 0});
        // The area's top side is at -3 + 0.25 = -2.75, so with a radius of 0.2 the item touches it
        // when its centre is at about -2.55. That is why the last check of this test can ask for a
        // position below -2.5.
        item->AddComponent<CircleCollider2D>()->radius = 0.2f;
        AddBody(item, RigidbodyType2D::Dynamic, 1);
    });
    ASSERT_TRUE(h.RunUntil([&] { return !journal.empty(); }, 300, kStep));
    // Compares the start of the line alone, which leaves the item's x out of the check.
    EXPECT_EQ(journal.front().rfind("Player TriggerEnter Point", 0), 0u) << journal.front();
    EXPECT_LT(item->GetTransform()->position().y, -2.5f);
}

TEST(Physics2D, ConstraintsFreezeTheChosenAxes) {
    Harness h;
    Rigidbody2D* rb = nullptr;
    h.Load([&](Scene&) {
        Object* o = MakeBox("Slider", {0, 0}, {1, 1}, false);
        // Gravity is on and a spin is set below, so the frozen axes have something to hold back.
        // Without them the checks on y and rotation would pass even if the constraints did
        // nothing.
        rb = AddBody(o, RigidbodyType2D::Dynamic, 1);
        rb->constraints = RigidbodyConstraints2D::FreezePositionY | RigidbodyConstraints2D::FreezeRotation;
        rb->SetVelocity({2, 0});
        rb->SetAngularVelocity(90);
    });
    h.Step(50, kStep);
    Vector3 p = rb->GetTransform()->position();
    EXPECT_NEAR(p.x, 2.0f, 0.05f);  // one second at 2 units per second
    EXPECT_FLOAT_EQ(p.y, 0.0f);     // no fall
    EXPECT_FLOAT_EQ(rb->rotation(), 0.0f);
}

// ---- switching off, destroying ----

TEST(Physics2D, ReenablingAnOverlappingColliderGivesANewEnterAndDisablingGivesNoExit) {
    Harness h;
    Journal journal;
    BoxCollider2D* rain = nullptr;
    h.Load([&](Scene&) {
        rain = MakeBox("Rain", {0, 0}, {3, 3}, true, &journal)->GetComponent<BoxCollider2D>();
        MakeBox("Umbrella", {0, 0}, {1, 1}, false);
    });
    h.Step(2, kStep);
    EXPECT_EQ(journal, (Journal{"Rain TriggerEnter Umbrella @0.0", "Rain TriggerStay Umbrella @0.0"}));

    journal.clear();
    // Switching off drops the contact without a notice, and the steps that follow stay silent.
    // Code that counts enters against exits cannot rely on an exit here.
    rain->SetEnabled(false);
    h.Step(3, kStep);
    EXPECT_TRUE(journal.empty());
    // Direct queries on the collider also answer no while it is disabled, although the point lies
    // within its outline.
    EXPECT_FALSE(rain->OverlapPoint({0, 0}));

    // Nothing has moved, but the old contact was forgotten, so the same overlap starts again with
    // an enter.
    rain->SetEnabled(true);
    h.Step(2, kStep);
    EXPECT_EQ(journal, (Journal{"Rain TriggerEnter Umbrella @0.0", "Rain TriggerStay Umbrella @0.0"}));

    // Hiding the object counts as switching the collider off.
    journal.clear();
    rain->GetObject()->SetActive(false);
    h.Step(1, kStep);
    rain->GetObject()->SetActive(true);
    h.Step(1, kStep);
    // With a single step after the object is shown again there is an enter and no stay yet. The
    // hidden step in between adds no exit.
    EXPECT_EQ(journal, (Journal{"Rain TriggerEnter Umbrella @0.0"}));
}

TEST(Physics2D, DestroyingAnObjectInsideItsOwnTriggerNoticeIsSafe) {
    Harness h;
    Journal journal;
    h.Load([&](Scene&) {
        // The area reaches from x -2 to 2, so both points, at -1 and 1 with a radius of 0.3, lie
        // inside it from the first step.
        Object* player = MakeBox("Player", {0, 0}, {4, 1}, true, &journal);
        AddBody(player, RigidbodyType2D::Kinematic);
        for (float x : {-1.0f, 1.0f}) {
            Object* point = Object::Create(x < 0 ? "PointA" : "PointB");
            point->GetTransform()->SetPosition({x, 0, 0});
            point->AddComponent<CircleCollider2D>()->radius = 0.3f;
            point->AddComponent<ContactLog>(&journal)->onTriggerEnter = [](ContactLog& self, Collider2D*) {
                // Destroys the object whose notice is still running. Destroy marks the object and
                // the removal comes later, so the component that holds this hook still exists when
                // the hook returns.
                Object::Destroy(self.GetObject());
            };
        }
    });
    // Three steps in the frame: the points are removed in the first one and say nothing more.
    h.Step(1, 3 * kStep);
    // In each pair the player is told first and the point second, and the point destroys itself in
    // its own notice. Losing PointA must not keep PointB's pair from being reported in the same
    // step.
    Journal expected{"Player TriggerEnter PointA @-1.0", "PointA TriggerEnter Player @0.0",
                     "Player TriggerEnter PointB @1.0", "PointB TriggerEnter Player @0.0"};
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(Object::FindByName("PointA"), nullptr);
    EXPECT_EQ(Object::FindByName("PointB"), nullptr);
    h.Step(2, kStep);
    EXPECT_EQ(journal, expected);  // and no exit afterwards
    // The player's collider is the one left, so those of the points have been taken out of the
    // physics world and not just silenced.
    EXPECT_EQ(Engine::Current()->GetSystem<PhysicsWorld2D>()->ColliderCount(), 1u);
}

TEST(Physics2D, CopiesOfAnObjectGetTheirOwnOutlines) {
    Harness h;
    Journal journal;
    Object* templ = nullptr;
    h.Load([&](Scene&) {
        MakeBox("Bin", {0, 0}, {1, 1}, true, &journal);
        // Placed 4 units from the bin, so the template itself does not touch it and a single
        // notice can come from the copy alone.
        templ = MakeBox("Crumb", {4, 0}, {0.5f, 0.5f}, false);
        AddBody(templ, RigidbodyType2D::Kinematic);
    });
    // Steps once before copying, so the template has already been through the physics when it is
    // cloned.
    h.Step(1, kStep);
    Object* copy = Object::Instantiate(templ, Vector3{0, 0, 0}, Quaternion::Identity());
    h.Step(1, kStep);
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0], "Bin TriggerEnter " + copy->name + " @0.0");
    // The template and its copy have a body each; the bin has none.
    EXPECT_EQ(Engine::Current()->GetSystem<PhysicsWorld2D>()->BodyCount(), 2u);
}

// ---- outlines and queries ----

TEST(Physics2D, PolygonOverlapPointFollowsTheOutlineThroughTheTransform) {
    Harness h;
    PolygonCollider2D* poly = nullptr;
    h.Load([&](Scene&) {
        Object* o = Object::Create("Outline");
        o->GetTransform()->SetPosition({10, 0, 0});
        o->GetTransform()->SetEulerAngles({0, 0, 90});
        o->GetTransform()->SetLocalScale({2, 2, 1});
        poly = o->AddComponent<PolygonCollider2D>();
        // An L: the square (0,0)-(2,2) without its upper-right quarter.
        poly->points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    });
    h.Step(1, kStep);
    // Local (x, y) lands at world (10 - 2y, 2x).
    struct Case {
        Vector2 local;
        bool inside;
    };
    // (1.5, 1.5) lies in the missing quarter, inside the bounding square but outside the outline.
    // The last two points are just beyond the square's sides.
    for (Case c : {Case{{0.5f, 0.5f}, true}, Case{{1.5f, 0.5f}, true}, Case{{0.5f, 1.5f}, true}, Case{{1.5f, 1.5f}, false},
                   Case{{2.5f, 0.5f}, false}, Case{{-0.1f, 0.5f}, false}}) {
        // Scale, then turn, then move: (x, y) becomes (2x, 2y), then (-2y, 2x), then (10 - 2y,
        // 2x). Local (0.5, 1.5) lands at (7, 1).
        Vector2 world{10 - 2 * c.local.y, 2 * c.local.x};
        EXPECT_EQ(poly->OverlapPoint(world), c.inside) << ToString(c.local);
        EXPECT_EQ(Physics2D::OverlapPoint(world) == poly, c.inside) << ToString(c.local);
    }
    // Local x and y both run from 0 to 2, so world x runs from 10 - 4 = 6 to 10 and world y from 0
    // to 4.
    Bounds b = poly->bounds();
    EXPECT_NEAR(b.min().x, 6, 1e-4f);
    EXPECT_NEAR(b.max().x, 10, 1e-4f);
    EXPECT_NEAR(b.max().y, 4, 1e-4f);
}

TEST(Physics2D, BoxBoundsAndShapeQueriesUseTheCurrentTransform) {
    Harness h;
    Object* area = nullptr;
    h.Load([&](Scene&) {
        area = MakeBox("Area", {0, 0}, {4, 2}, true);
        area->GetComponent<BoxCollider2D>()->offset = {1, 0};
        Object* ring = Object::Create("Ring");
        ring->GetTransform()->SetPosition({0, 10, 0});
        ring->AddComponent<CircleCollider2D>()->radius = 1;
        Object* pill = Object::Create("Pill");
        pill->GetTransform()->SetPosition({10, 0, 0});
        auto* capsule = pill->AddComponent<CapsuleCollider2D>();
        capsule->size = {1, 3};
    });
    area->GetTransform()->SetPosition({2, 3, 0});  // moved after the last step: seen at once
    // The offset of 1 puts the box's centre at (3, 3); half of the size (4, 2) on either side
    // gives x 1 to 5 and y 2 to 4.
    Bounds b = area->GetComponent<BoxCollider2D>()->bounds();
    EXPECT_NEAR(b.min().x, 1, 1e-5f);
    EXPECT_NEAR(b.max().x, 5, 1e-5f);
    EXPECT_NEAR(b.min().y, 2, 1e-5f);
    EXPECT_NEAR(b.max().y, 4, 1e-5f);
    EXPECT_EQ(Physics2D::OverlapPoint({4.5f, 3.5f}), area->GetComponent<Collider2D>());
    // The origin was inside the box before the move, so a query that used the old placement would
    // still find it.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);

    // The ring's lowest point is at y 9. From 8.5 a radius of 0.6 reaches 9.1 and touches it,
    // while 0.4 ends at 8.9.
    EXPECT_EQ(Physics2D::OverlapCircle({0, 8.5f}, 0.6f)->Name(), "Ring");
    EXPECT_EQ(Physics2D::OverlapCircle({0, 8.5f}, 0.4f), nullptr);
    EXPECT_EQ(Physics2D::OverlapBox({10, 1.3f}, {0.2f, 0.2f}, 0)->Name(), "Pill");  // in the rounded cap
    // The cap is a half circle of radius 0.5 around (10, 1). The box's nearest corner, (10.4,
    // 1.35), is about 0.53 away, so it misses the cap although it lies within the capsule's
    // bounding rectangle.
    EXPECT_EQ(Physics2D::OverlapBox({10.45f, 1.4f}, {0.1f, 0.1f}, 0), nullptr);    // beside the cap

    Physics2D::SetQueriesHitTriggers(false);
    // The area is a trigger, so the point that found it above now finds nothing.
    EXPECT_EQ(Physics2D::OverlapPoint({4.5f, 3.5f}), nullptr);
}

TEST(Physics2D, RaycastFindsTheNearestColliderAndStartsInsideAtDistanceZero) {
    Harness h;
    h.Load([&](Scene&) {
        MakeBox("Near", {3, 0}, {1, 1}, false);
        MakeBox("Far", {6, 0}, {1, 1}, false);
        // Lies within the range of the long ray below, so its absence from the results comes from
        // its layer and not from its distance.
        MakeBox("Hidden", {9, 0}, {1, 1}, false)->layer = Physics2D::kIgnoreRaycastLayer;
    });
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->Name(), "Near");
    // The near box is centred at 3 with a half width of 0.5, so the ray meets its left side at 2.5
    // and the normal points back towards the start.
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4f);

    auto all = Physics2D::RaycastAll({0, 0}, {1, 0}, 20);
    ASSERT_EQ(all.size(), 2u);  // the ignore-raycast layer is skipped by default
    EXPECT_EQ(all[1].collider->Name(), "Far");
    // Results are ordered from near to far. The fraction is the distance over the ray's length:
    // 5.5 / 20 = 0.275.
    EXPECT_NEAR(all[1].fraction, 5.5f / 20, 1e-4f);

    // The ray ends at 2, half a unit before the nearest box.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2.0f));
    // Starts inside the near box, which counts as a hit at distance 0 instead of being passed
    // over.
    RaycastHit2D inside = Physics2D::Raycast({3, 0.2f}, {0, 1});
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside.collider->Name(), "Near");
    EXPECT_EQ(inside.distance, 0);
}

// ---- pointer ----

class MouseLog : public Component, public IMouseHandler2D {
public:
    // As with the contact log, the journal is borrowed and shared by copies, so the order of
    // notices across several objects can be checked in one list.
    explicit MouseLog(Journal* journal) : journal_(journal) {}
    MouseLog(const MouseLog&) = default;
    void OnMouseDown() override { journal_->push_back(Name() + " Down"); }
    void OnMouseDrag() override { journal_->push_back(Name() + " Drag"); }
    void OnMouseUp() override { journal_->push_back(Name() + " Up"); }
    void OnMouseUpAsButton() override { journal_->push_back(Name() + " UpAsButton"); }

private:
    Journal* journal_;
};

TEST(Physics2D, PointerGoesToTheTopMostColliderUnderIt) {
    Harness h;
    Journal journal;
    h.Load([&](Scene&) {
        // World: two overlapping stations, the nearer one (smaller z) on top.
        for (auto [name, z] : {std::pair{"Far", 1.0f}, std::pair{"Near", -1.0f}}) {
            Object* o = MakeBox(name, {0, 0}, {2, 2}, false);
            // MakeBox puts objects at z 0, so the depth has to be set afterwards.
            o->GetTransform()->SetPosition({0, 0, z});
            o->AddComponent<MouseLog>(&journal);
        }
        // Interface: a round button in the lower-left corner of the screen.
        Object* canvas = Object::CreateUI("Canvas");
        canvas->AddComponent<Canvas>();
        Object* button = Object::CreateUI("Button", canvas);
        auto* rt = button->GetRectTransform();
        // With both anchors in the lower-left corner, the anchored position is the button's centre
        // in screen pixels, (100, 100).
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->anchoredPosition = {100, 100};
        button->AddComponent<CircleCollider2D>()->radius = 50;
        button->AddComponent<MouseLog>(&journal);
    });
    auto* world = Engine::Current()->GetSystem<PhysicsWorld2D>();
    // A world of 10 units across the 1080-pixel screen, centred on the origin.
    world->screenToWorld = [](Vector2 s) { return std::optional<Vector2>(Vector2{(s.x - 540) / 108, (s.y - 960) / 108}); };

    // The flags are pressed in this frame, held, and released in this frame, followed by the
    // position in pixels. The press frame gives a down and no drag.
    world->HandlePointer(true, true, false, {540, 960});
    // x 700 maps to 160 / 108, about 1.48, which is outside the box's half width of 1. The drag
    // still goes to the collider that took the press.
    world->HandlePointer(false, true, false, {700, 960});
    world->HandlePointer(false, false, true, {700, 960});  // released outside: no "as button"
    // About 14 pixels from the button's centre, inside its radius of 50. The release is also
    // inside, so this press ends with the extra "as button" notice.
    world->HandlePointer(true, true, false, {110, 90});
    world->HandlePointer(false, false, true, {110, 95});
    world->HandlePointer(true, true, false, {300, 300});  // nothing there
    world->HandlePointer(false, false, true, {300, 300});
    EXPECT_EQ(journal, (Journal{"Near Down", "Near Drag", "Near Up", "Button Down", "Button Up", "Button UpAsButton"}));
}

TEST(Physics2D, APressOnAWorldColliderIsReportedThroughTheMainCameraEvenUnderTheInterface) {
    Harness h;
    Journal journal;
    Camera* camera = nullptr;
    h.Load([&](Scene&) {
        Object* cam = Object::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->GetTransform()->SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        Object* station = MakeBox("Station", {2, 1}, {1, 1}, false);
        station->AddComponent<MouseLog>(&journal);
        // A full-screen picture in front of everything.
        Object* canvas = Object::CreateUI("Canvas");
        canvas->AddComponent<Canvas>();
        Object* cover = Object::CreateUI("Cover", canvas);
        // Covers the whole screen, so the pointer is over the interface wherever the station
        // appears.
        cover->GetRectTransform()->StretchToParent();
        cover->AddComponent<Image>();
    });
    // Runs a frame before the camera is asked for a screen position, so the scene has been through
    // one update by then.
    h.Step();
    // The point is a little off the station's centre at (2, 1) but within its half size of 0.5, so
    // an exact centre hit is not required.
    Vector3 onScreen = camera->WorldToScreenPoint({2.2f, 1.1f, 0});
    InputSimulator input;
    // The simulated press is picked up by the next Step, which is why each input call is followed
    // by one.
    input.PointerDown({onScreen.x, onScreen.y});
    h.Step();
    // Confirms that the picture really is under the pointer; otherwise the test would pass without
    // an interface in the way.
    EXPECT_TRUE(EventSystem::Current()->IsPointerOverUI());
    input.PointerUp();
    h.Step();
    // The release comes in the frame right after the press and at the same spot, so there is no
    // drag and the click counts as "as button".
    EXPECT_EQ(journal, (Journal{"Station Down", "Station Up", "Station UpAsButton"}));
}

} // namespace
