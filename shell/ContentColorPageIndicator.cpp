/*
 * Tints the picture by the selected state; without a picture nothing happens.
 */
#include "shell/ContentColorPageIndicator.h"

#include "engine/ui/Image.h"

namespace halden {

void ContentColorPageIndicator::ApplyLook(bool state) {
    if (auto* i = imageComp.Get()) i->color = state ? colorEnable : colorDisable;
}

} // namespace halden
