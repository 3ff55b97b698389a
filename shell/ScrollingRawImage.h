#pragma once
// ScrollingRawImage: an endlessly scrolling background picture. Every frame timeSum grows by the
// frame's scaled time × speed and the picture's texture rectangle moves to (0, timeSum) with its
// present size; on a repeating texture that scrolls it up by `speed` texture heights a second.

#include "engine/core/Component.h"

namespace engine {
class RawImage;
}

namespace halden {

class ScrollingRawImage : public engine::Component {
public:
    ScrollingRawImage() = default;
    ScrollingRawImage(const ScrollingRawImage&) = default;
    const char* TypeName() const override { return "ScrollingRawImage"; }

    engine::Ref<engine::RawImage> imageRaw;
    float speed = 0.1f;
    float timeSum = 0;

protected:
    void Update() override;
};

} // namespace halden
