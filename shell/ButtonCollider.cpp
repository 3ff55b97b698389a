/*
 * Tests a screen point against a collision outline, both for the event system's raycasts and for
 * its own per-frame press check. Awake must have filled both references, since a missing one makes
 * every point a miss.
 */
#include "shell/ButtonCollider.h"

#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Collider2D.h"

namespace halden {

void ButtonCollider::Awake() {
    myCollider = GetComponent<engine::Collider2D>();
    rectTransform = GetRectTransform();
}

bool ButtonCollider::IsRaycastLocationValid(engine::Vector2 screenPoint) const {
    const engine::RectTransform* rect = rectTransform.Get();
    const engine::Collider2D* collider = myCollider.Get();
    if (!rect || !collider) return false;
    engine::Vector2 local;
    if (!engine::ScreenPointToLocalPointInRectangle(*rect, screenPoint, &local)) return false;
    // The outline is tested in world space, so the local point is converted back first.
    const engine::Vector3 world = rect->TransformPoint({local.x, local.y, 0});
    return collider->OverlapPoint({world.x, world.y});
}

void ButtonCollider::Update() {
    if (engine::Input::GetPointerDown() && IsRaycastLocationValid(engine::Input::pointerPosition())) onClick.Invoke();
}

} // namespace halden
