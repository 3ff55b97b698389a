// A scroll view that follows rows appearing at the end of its content, and leaves the student's
// own scrolling alone.

#include "shell/FollowGrowingContent.h"

#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/testing/Harness.h"
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

TEST(FollowGrowingContent, NewRowsBringTheViewToTheEndAndOtherwiseItStaysWhereTheStudentLeftIt) {
    engine::testing::Harness h;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    h.Load([&](Scene&) {
        Object* view = Object::CreateUI("Scroll View");
        view->GetRectTransform()->sizeDelta = {600, 1000};
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        scroll->movementType = ScrollRect::MovementType::Clamped;
        Object* viewport = Object::CreateUI("Viewport", view);
        viewport->GetRectTransform()->StretchToParent();
        content = Object::CreateUI("Content", viewport)->GetRectTransform();
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, 3000};
        scroll->content = Ref<RectTransform>(content);
        scroll->viewport = Ref<RectTransform>(viewport->GetRectTransform());
        view->AddComponent<halden::FollowGrowingContent>();
    });
    h.Step(2);
    scroll->SetVerticalNormalizedPosition(1);
    h.Step(2);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 0.01f) << "the content's first size moves nothing";

    content->sizeDelta = {0, 3400};
    h.Step(2);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 0.01f) << "a new row at the end is brought into view";

    scroll->SetVerticalNormalizedPosition(0.5f);
    h.Step(3);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 0.01f) << "the student's scrolling stays";
}

} // namespace
