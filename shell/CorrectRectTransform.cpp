/*
 * Overwrites the height every frame, so changes made elsewhere do not last.
 */
#include "shell/CorrectRectTransform.h"

#include "engine/core/RectTransform.h"

namespace halden {

void CorrectRectTransform::Update() {
    if (auto* r = GetRectTransform()) r->anchoredPosition.y = positionY;
}

} // namespace halden
