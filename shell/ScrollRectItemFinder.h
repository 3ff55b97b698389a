#pragma once
// ScrollRectItemFinder: on a scroll view, scrolls its content so that an item comes into view.
// With p(e) the position of element e in the scroll view's own coordinates:
//   SnapTo(item)          content's anchored position = p(content) - p(item), at once
//   SnapToAnimated(item)  content's anchored position → (p(content).x - p(item).x, 62) in 0.2 s
// Both refresh the content's layout at once.

#include "engine/core/Component.h"

namespace engine {
class RectTransform;
}

namespace halden {

class ScrollRectItemFinder : public engine::Component {
public:
    ScrollRectItemFinder() = default;
    ScrollRectItemFinder(const ScrollRectItemFinder&) = default;
    const char* TypeName() const override { return "ScrollRectItemFinder"; }

    void SnapTo(engine::RectTransform* item);
    void SnapToAnimated(engine::RectTransform* item);

private:
    engine::RectTransform* Content() const;
};

} // namespace halden
