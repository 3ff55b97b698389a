#pragma once
// LayoutElement: overrides the layout sizes of its object (values below 0 are not set) or takes
// it out of its parent's layout group altogether (ignoreLayout). Its priority (1) is above the
// sizes that texts and images report (0).

#include "engine/core/Component.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutInputs.h"

namespace engine {

class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
public:
    LayoutElement() = default;
    LayoutElement(const LayoutElement&) = default;
    const char* TypeName() const override { return "LayoutElement"; }

    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
    int layoutPriority = 1;

    float MinWidth() const override { return minWidth; }
    float PreferredWidth() const override { return preferredWidth; }
    float FlexibleWidth() const override { return flexibleWidth; }
    float MinHeight() const override { return minHeight; }
    float PreferredHeight() const override { return preferredHeight; }
    float FlexibleHeight() const override { return flexibleHeight; }
    int LayoutPriority() const override { return layoutPriority; }
    bool IgnoreLayout() const override { return ignoreLayout && IsEnabled(); }
    void AddLayoutInputs(LayoutInputs& in) const override {
        for (float v : {minWidth, minHeight, preferredWidth, preferredHeight, flexibleWidth, flexibleHeight}) in.Add(v);
        in.Add(layoutPriority);
        in.Add(ignoreLayout);
    }
};

} // namespace engine
