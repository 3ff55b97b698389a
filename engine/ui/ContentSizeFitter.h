#pragma once
// ContentSizeFitter: sizes its own rectangle to its layout size along each axis, for instance a
// list's content that grows with its rows (so that its scroll view knows how far it scrolls) or a
// label's background that follows its text. The size is set with the current anchors, around the
// pivot; it is kept so on every layout pass.

#include "engine/core/Component.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutInputs.h"

namespace engine {

class ContentSizeFitter : public Component, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    ContentSizeFitter() = default;
    ContentSizeFitter(const ContentSizeFitter&) = default;
    const char* TypeName() const override { return "ContentSizeFitter"; }

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    void AddLayoutInputs(LayoutInputs& in) const override {
        in.Add(int(horizontalFit));
        in.Add(int(verticalFit));
    }

private:
    void Fit(int axis);
};

} // namespace engine
