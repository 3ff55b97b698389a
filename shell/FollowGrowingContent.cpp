/*
 * Each LateUpdate compares the content's height with the last one seen, and growth above half a
 * unit, say 300 to 340, scrolls to the end; OnEnable's -1 makes the first measurement only a
 * baseline.
 */
#include "shell/FollowGrowingContent.h"

#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace halden {

using namespace engine;

void FollowGrowingContent::OnEnable() { height_ = -1; }

void FollowGrowingContent::LateUpdate() {
    ScrollRect* scroll = GetComponent<ScrollRect>();
    RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    if (!content) return;
    const float height = content->Size().y;
    if (height_ >= 0 && height > height_ + 0.5f) scroll->SetVerticalNormalizedPosition(0);
    height_ = height;
}

} // namespace halden
