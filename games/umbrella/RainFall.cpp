#include "games/umbrella/RainFall.h"

#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"

namespace halden {

using namespace engine;

void RainFall::Update() {
    RectTransform* area = GetRectTransform();
    if (!area) return;
    const float height = area->rect().height;
    if (height <= 0) return;
    const float step = speed * Time::deltaTime();
    // Drops are anchored at the area's top; their y runs from 0 down to -height.
    for (Object* drop : GetObject()->Children()) {
        RectTransform* r = drop->GetRectTransform();
        if (!r) continue;
        Vector2 p = r->anchoredPosition;
        p.y -= step;
        while (p.y < -height) p.y += height;
        r->anchoredPosition = p;
    }
}

} // namespace halden
