/*
 * Lays the sprite's rectangle around its pivot in local units and passes the corners through the
 * object's transform.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"

namespace engine {

bool SpriteRenderer::GetWorldCorners(Vector3 out[4]) const {
    if (!sprite) return false;
    Vector2 size = sprite->WorldSize();
    Vector2 pivot = sprite->pivot();
    // Puts the pivot at local zero: a width of 2 spans -1 to 1 with pivot 0.5.
    float x0 = -pivot.x * size.x, x1 = x0 + size.x;
    float y0 = -pivot.y * size.y, y1 = y0 + size.y;
    const Transform* t = GetTransform();
    out[0] = t->TransformPoint({x0, y0, 0});
    out[1] = t->TransformPoint({x0, y1, 0});
    out[2] = t->TransformPoint({x1, y1, 0});
    out[3] = t->TransformPoint({x1, y0, 0});
    return true;
}

} // namespace engine
