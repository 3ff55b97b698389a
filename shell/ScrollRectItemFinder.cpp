/*
 * Takes the content from the scroll view on its own object and moves it by the gap between content
 * and item, either at once or with a tween.
 */
#include "shell/ScrollRectItemFinder.h"

#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollRect.h"

namespace halden {

engine::RectTransform* ScrollRectItemFinder::Content() const {
    auto* scroll = GetComponent<engine::ScrollRect>();
    return scroll ? scroll->content.Get() : nullptr;
}

namespace {
engine::Vector2 InView(const engine::Transform& view, const engine::Transform& e) {
    // Both positions go through the view's space, so they can be subtracted even though content
    // and item have different parents.
    const engine::Vector3 p = view.InverseTransformPoint(e.position());
    return {p.x, p.y};
}
} // namespace

void ScrollRectItemFinder::SnapTo(engine::RectTransform* item) {
    engine::RectTransform* content = Content();
    if (!content || !item) return;
    // With the content at (0, 100) and the item at (0, -200) in the view, the anchored position
    // becomes (0, 300).
    content->anchoredPosition = InView(*GetTransform(), *content) - InView(*GetTransform(), *item);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
}

void ScrollRectItemFinder::SnapToAnimated(engine::RectTransform* item) {
    engine::RectTransform* content = Content();
    if (!content || !item) return;
    const float x = InView(*GetTransform(), *content).x - InView(*GetTransform(), *item).x;
    engine::Tweens::DOAnchorPos(content, {x, 62}, 0.2f);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
}

} // namespace halden
