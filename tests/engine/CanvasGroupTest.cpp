/*
 * Checks how CanvasGroup settings reach the elements below them in the object tree: alpha,
 * interactable and blocksRaycasts. Each test nests one group inside another under a canvas and
 * asks for the combined result at the innermost element. Disabled groups and groups on inactive
 * objects must drop out of that result.
 */
#include "UiTestSupport.h"

#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

using namespace engine;
using engine::testing::Harness;

TEST(CanvasGroup, AlphasMultiplyDownTheTreeUntilAGroupIgnoresItsParents) {
    struct Case {
        const char* what;
        float outer, inner;
        bool innerIgnoresParents, outerEnabled;
        float expected;
    };
    const Case cases[] = {
        {"nested groups multiply", 0.5f, 0.5f, false, true, 0.25f},
        {"a group that ignores its parents", 0.5f, 0.8f, true, true, 0.8f},
        {"a disabled group does not count", 0.1f, 0.6f, false, false, 0.6f},
    };
    for (const Case& c : cases) {
        Harness h;
        Graphic* image = nullptr;
        h.Load([&](Scene&) {
            Object* outer = uitest::MakeRect("Outer", uitest::MakeCanvas(), 0, 0, 500, 500);
            auto* og = outer->AddComponent<CanvasGroup>();
            og->alpha = c.outer;
            og->SetEnabled(c.outerEnabled);
            Object* inner = uitest::MakeRect("Inner", outer, 0, 0, 500, 500);
            auto* ig = inner->AddComponent<CanvasGroup>();
            ig->alpha = c.inner;
            ig->ignoreParentGroups = c.innerIgnoresParents;
            image = uitest::MakeHitRect("Image", inner, 0, 0, 100, 100)->GetComponent<Graphic>();
            // The image has its own alpha of 0.5 on top of the groups, which is why the
            // expectation is halved: two nested groups of 0.5 give 0.25, and the image ends at
            // 0.125.
            image->color = Color::White().WithAlpha(0.5f);
        });
        EXPECT_NEAR(image->EffectiveAlpha(), 0.5f * c.expected, 1e-6f) << c.what;
    }
}

TEST(CanvasGroup, InteractableAndBlocksRaycastsAreFalseIfAnyGroupAboveSaysSo) {
    Harness h;
    Object* leaf = nullptr;
    CanvasGroup* top = nullptr;
    h.Load([&](Scene&) {
        Object* a = uitest::MakeRect("A", uitest::MakeCanvas(), 0, 0, 10, 10);
        top = a->AddComponent<CanvasGroup>();
        Object* b = uitest::MakeRect("B", a, 0, 0, 10, 10);
        b->AddComponent<CanvasGroup>();
        leaf = uitest::MakeRect("Leaf", b, 0, 0, 10, 10);
    });
    EXPECT_TRUE(CanvasGroup::InteractableFor(leaf));
    EXPECT_TRUE(CanvasGroup::BlocksRaycastsFor(leaf));
    // Only the outer group changes. The inner one keeps its permissive defaults, so a false result
    // proves that the lookup goes on past the nearest group.
    top->interactable = false;
    top->blocksRaycasts = false;
    EXPECT_FALSE(CanvasGroup::InteractableFor(leaf));
    EXPECT_FALSE(CanvasGroup::BlocksRaycastsFor(leaf));
    // The group's flags are still false here, so the answer can turn true only because the
    // inactive object is left out.
    top->GetObject()->SetActive(false);
    EXPECT_TRUE(CanvasGroup::InteractableFor(leaf)) << "a group on a hidden object does not count";
}
