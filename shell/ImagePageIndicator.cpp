/*
 * Swaps the sprite on the object's own image; without an image nothing changes.
 */
#include "shell/ImagePageIndicator.h"

#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace halden {

void ImagePageIndicator::ApplyLook(bool state) {
    if (auto* i = GetComponent<engine::Image>()) i->sprite = state ? spriteOnPage : spriteOffPage;
}

} // namespace halden
