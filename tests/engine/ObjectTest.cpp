/*
 * Builds small scenes and reads them back to check the object tree, lifetime, cloning, component
 * look-ups and transform arithmetic. Each test owns a Harness; the lambda given to Load builds the
 * scene, and pointers captured by reference carry objects out to the checks. Immediate destruction
 * shows in two stages: look-ups skip the target at once, while a Ref to it stays valid until the
 * frame has ended. Where a check stands relative to Step or RunFor is therefore part of what it
 * tests.
 */
#include "Recorder.h"

#include "engine/core/RectTransform.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

using namespace engine;
using engine::testing::Harness;

namespace {
// Holds a plain value and two references, one to an object and one to a component, so the cloning
// test can tell copied data from remapped references.
class Holder : public Component {
public:
    Holder() = default;
    Holder(const Holder&) = default;
    Ref<Object> remembered;
    Ref<Holder> peer;
    int value = 0;
};
} // namespace

TEST(Object, HierarchyOrderSiblingIndexAndFinds) {
    Harness h;
    Object* root = nullptr;
    h.Load([&](Scene&) {
        root = Object::Create("Root");
        Object::Create("A", root);
        auto* b = Object::Create("B", root);
        Object::Create("Deep", b)->SetActive(false);
        Object::Create("C", root);
    });
    EXPECT_EQ(root->ChildCount(), 3);
    Object* c = root->FindChild("C");
    // The children go from A, B, C to C, A, B, which leaves A at index 1; moving A to index 2 then
    // gives C, B, A.
    c->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), c);
    EXPECT_EQ(root->FindChild("A")->GetSiblingIndex(), 1);
    root->FindChild("A")->SetSiblingIndex(2);
    EXPECT_EQ(root->GetChild(2)->name, "A");

    EXPECT_NE(root->Find("B/Deep"), nullptr) << "paths find hidden objects";
    EXPECT_EQ(Object::FindByName("Deep"), nullptr) << "scene-wide finds see active objects only";
    EXPECT_EQ(Object::FindByName("Root/B"), root->FindChild("B"));

    Object::Destroy(root->FindChild("B"));
    EXPECT_EQ(root->ChildCount(), 2) << "look-ups skip objects pending destruction";
    EXPECT_EQ(Object::FindByName("B"), nullptr);
    h.Step();
    EXPECT_EQ(root->Children().size(), 2u);
}

TEST(Object, RefsReadAsAbsentOnceTheTargetIsDestroyed) {
    Harness h;
    Object* o = nullptr;
    h.Load([&](Scene&) { o = Object::Create("O"); });
    Ref<Object> ref(o);
    Object::Destroy(o);
    Object::Destroy(o);  // twice is harmless
    EXPECT_TRUE(ref.IsValid()) << "destruction waits for the end of the frame";
    h.Step();
    EXPECT_FALSE(ref.IsValid());
    // Created after the old object is gone, so that it may take over the freed slot. The old
    // handle must stay dead while a handle made from the new object works.
    Object* reused = Object::Create("New");
    EXPECT_FALSE(ref.IsValid()) << "a reused slot does not revive an old handle";
    EXPECT_TRUE(Ref<Object>(reused).IsValid());
}

TEST(Object, DelayedDestroyWaitsForScaledTime) {
    Harness h;
    Object* o = nullptr;
    h.Load([&](Scene&) { o = Object::Create("O"); });
    Ref<Object> ref(o);
    Object::Destroy(o, 0.5f);
    h.RunFor(0.45f);
    EXPECT_TRUE(ref.IsValid());
    // The runs add up to 0.55 s: the first ends 0.05 s short of the 0.5 s delay, the second 0.05 s
    // past it, which leaves room for rounding in the frame times.
    h.RunFor(0.1f);
    EXPECT_FALSE(ref.IsValid());
}

TEST(Object, InstantiateDeepCopiesAndRemapsInternalReferences) {
    enginetest::Journal j;
    Harness h;
    Object* templ = nullptr;
    Object* outside = nullptr;
    h.Load([&](Scene&) {
        outside = Object::Create("Outside");
        templ = Object::Create("Card");
        auto* top = templ->AddComponent<Holder>();
        auto* child = Object::Create("Label", templ);
        auto* inner = child->AddComponent<Holder>();
        child->AddComponent<enginetest::Recorder>(&j);
        top->remembered = child;
        top->peer = inner;
        top->value = 5;
        inner->remembered = outside;
        templ->SetActive(false);
    });
    Object* parent = Object::Create("List");
    // Drops whatever the recorder wrote while the template was being built, so the checks below
    // see the copy's notices alone.
    j.clear();
    Object* copy = Object::Instantiate(templ, parent);
    EXPECT_EQ(copy->name, "Card(Clone)");
    EXPECT_TRUE(j.empty()) << "an inactive template gives an inactive copy";
    copy->SetActive(true);
    EXPECT_EQ(j, (enginetest::Journal{"Label.Awake", "Label.OnEnable"}));

    auto* top = copy->GetComponent<Holder>();
    EXPECT_EQ(top->value, 5);
    EXPECT_EQ(top->remembered.Get(), copy->FindChild("Label"));
    EXPECT_EQ(top->peer.Get(), copy->FindChild("Label")->GetComponent<Holder>());
    // The outside object is not part of the cloned tree, so it has no counterpart in the copy and
    // the reference must keep pointing at the original.
    EXPECT_EQ(copy->FindChild("Label")->GetComponent<Holder>()->remembered.Get(), outside);
    EXPECT_EQ(copy->Parent(), parent);
}

TEST(Object, ComponentLookupsFollowPreOrderAndSkipInactiveUnlessAsked) {
    Harness h;
    Object* root = nullptr;
    h.Load([&](Scene&) {
        root = Object::Create("Root");
        auto* a = Object::Create("A", root);
        Object::Create("A1", a)->AddComponent<Holder>()->value = 1;
        auto* b = Object::Create("B", root);
        b->AddComponent<Holder>()->value = 2;
        b->SetActive(false);
        Object::Create("Hidden")->SetActive(false);
    });
    // Pre-order visits Root, A, A1, B, so A1's holder comes first. B's holder is left out while B
    // is inactive, hence one result without the flag and two with it.
    EXPECT_EQ(root->GetComponentInChildren<Holder>()->value, 1);
    EXPECT_EQ(root->GetComponentsInChildren<Holder>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Holder>(true).size(), 2u);
    // The upward search starts at the object itself, so A1 yields its own transform and not that
    // of A.
    EXPECT_EQ(root->Find("A/A1")->GetComponentInParent<Transform>(), root->Find("A/A1")->GetTransform());
    EXPECT_EQ(FindObjectOfType<Holder>()->value, 1);
    EXPECT_EQ(FindObjectsOfType<Holder>(true).size(), 2u);
}

TEST(Object, ADestroyedComponentIsSkippedByLookUpsAtOnceLikeADestroyedObject) {
    Harness h;
    Object* o = nullptr;
    Holder* first = nullptr;
    h.Load([&](Scene&) {
        o = Object::Create("O");
        first = o->AddComponent<Holder>();
        first->value = 1;
        o->AddComponent<Holder>()->value = 2;
    });
    Ref<Holder> ref(first);
    Object::Destroy(first);
    EXPECT_TRUE(ref.IsValid()) << "it still exists until the end of the frame";
    EXPECT_TRUE(first->IsPendingDestroy());
    EXPECT_EQ(o->GetComponent<Holder>()->value, 2);
    EXPECT_EQ(o->GetComponents<Holder>().size(), 1u);
    EXPECT_EQ(o->GetComponentInChildren<Holder>()->value, 2);
    EXPECT_EQ(FindObjectOfType<Holder>()->value, 2);
    EXPECT_EQ(FindObjectsOfType<Holder>().size(), 1u);
    h.Step();
    EXPECT_FALSE(ref.IsValid());

    // A delayed destroy leaves it in the look-ups until it is due.
    Holder* second = o->GetComponent<Holder>();
    Object::Destroy(second, 0.5f);
    EXPECT_EQ(o->GetComponent<Holder>(), second);
    // The transform cannot go on its own: asking for it changes nothing.
    Object::Destroy(o->GetTransform());
    EXPECT_EQ(o->GetComponent<Transform>(), o->GetTransform());
}

TEST(Transform, SetParentKeepsTheWorldPlacementAndEulerAnglesReadBackInRange) {
    Harness h;
    h.Load([](Scene&) {});
    Object* parent = Object::Create("P");
    parent->GetTransform()->SetLocalPosition({100, 50, 0});
    parent->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    parent->GetTransform()->SetLocalScale({2, 2, 1});
    Object* child = Object::Create("C");
    child->GetTransform()->SetPosition({110, 50, 0});
    child->SetParent(parent);
    Vector3 p = child->GetTransform()->position();
    EXPECT_NEAR(p.x, 110, 1e-3);
    EXPECT_NEAR(p.y, 50, 1e-3);
    // The world offset from the parent is (10, 0). Undoing the 90 degree turn gives (0, -10), and
    // dividing by the scale of 2 gives (0, -5).
    Vector3 local = child->GetTransform()->localPosition();
    EXPECT_NEAR(local.x, 0, 1e-3);
    EXPECT_NEAR(local.y, -5, 1e-3);

    struct Case { Vector3 in; Vector3 out; };
    for (auto c : {Case{{0, 0, -90}, {0, 0, 270}}, Case{{0, 0, 450}, {0, 0, 90}}, Case{{0, 90, 0}, {0, 90, 0}},
                   Case{{30, 200, 10}, {30, 200, 10}}}) {
        Vector3 e = Quaternion::Euler(c.in).EulerAngles();
        EXPECT_NEAR(e.x, c.out.x, 1e-2);
        EXPECT_NEAR(e.y, c.out.y, 1e-2);
        EXPECT_NEAR(e.z, c.out.z, 1e-2);
    }
}

TEST(RectTransform, AnchorsPivotAndOffsetsPlaceTheRectangle) {
    Harness h;
    h.Load([](Scene&) {});
    Object* canvas = Object::CreateUI("Canvas");
    auto* cr = canvas->GetRectTransform();
    cr->sizeDelta = {1080, 1920};
    cr->pivot = {0, 0};
    Object* panel = Object::CreateUI("Panel", canvas);
    auto* r = panel->GetRectTransform();
    r->anchorMin = {0, 1};
    r->anchorMax = {1, 1};
    r->pivot = {0.5f, 1};
    r->sizeDelta = {-40, 200};
    r->anchoredPosition = {0, -20};
    // The anchors span the parent's top edge, so the width is 1080 - 40 = 1040. The rectangle is
    // relative to the pivot, the middle of the top side, which sits at (540, 1900) on the canvas;
    // the corners below follow from that.
    EXPECT_EQ(r->rect(), (Rect{-520, -200, 1040, 200}));
    Vector3 corners[4];
    r->GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, 20, 1e-3);    // lower-left
    EXPECT_NEAR(corners[0].y, 1700, 1e-3);
    EXPECT_NEAR(corners[2].x, 1060, 1e-3);  // upper-right
    EXPECT_NEAR(corners[2].y, 1900, 1e-3);
    // Moves the upper-right corner and keeps the lower-left one. The offset was (-20, -20), so
    // both sizes grow by 20, from (-40, 200) to (-20, 220).
    r->SetOffsetMax({0, 0});
    EXPECT_EQ(r->sizeDelta, (Vector2{-20, 220}));
    EXPECT_NEAR(r->offsetMax().x, 0, 1e-4);
}
