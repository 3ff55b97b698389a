/*
 * Adds each frame's share of the scroll to a running sum and writes that as the picture's vertical
 * texture offset.
 */
#include "shell/ScrollingRawImage.h"

#include "engine/core/Time.h"
#include "engine/ui/RawImage.h"

namespace halden {

void ScrollingRawImage::Update() {
    timeSum += engine::Time::deltaTime() * speed;
    if (engine::RawImage* image = imageRaw.Get()) {
        image->uvRect = {0, timeSum, image->uvRect.width, image->uvRect.height};
        image->SetVerticesDirty();
    }
}

} // namespace halden
