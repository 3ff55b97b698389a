#pragma once
// OutlinePageIndicator: its own image is the outline, the image of its first child the inside.
// Selected: the outline takes colorSelected and the inside shrinks to 0.9 in 0.1 s; otherwise
// the outline takes colorDefault and the inside grows back to 1 in 0.1 s.

#include "shell/BasePageIndicator.h"
#include "engine/core/Math.h"

namespace halden {

class OutlinePageIndicator : public BasePageIndicator {
public:
    OutlinePageIndicator() = default;
    OutlinePageIndicator(const OutlinePageIndicator&) = default;
    const char* TypeName() const override { return "OutlinePageIndicator"; }

    engine::Color colorSelected{0, 1, 1, 1};
    engine::Color colorDefault{0.5f, 0.5f, 0.5f, 1};

protected:
    void ApplyLook(bool state) override;
};

} // namespace halden
