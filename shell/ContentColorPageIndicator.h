/*
 * Declares a page indicator that shows its state by tint alone, overriding the base's ApplyLook to
 * choose between two colours set per indicator.
 */
#pragma once
// ContentColorPageIndicator: selected, its picture takes colorEnable; otherwise colorDisable.

#include "shell/BasePageIndicator.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
}

namespace halden {

class ContentColorPageIndicator : public BasePageIndicator {
public:
    ContentColorPageIndicator() = default;
    ContentColorPageIndicator(const ContentColorPageIndicator&) = default;
    const char* TypeName() const override { return "ContentColorPageIndicator"; }

    // By default opaque cyan when selected and opaque mid grey otherwise.
    engine::Color colorEnable{0, 1, 1, 1};
    engine::Color colorDisable{0.5f, 0.5f, 0.5f, 1};
    engine::Ref<engine::Image> imageComp;

protected:
    void ApplyLook(bool state) override;
};

} // namespace halden
