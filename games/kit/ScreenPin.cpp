/*
 * Projects a world point through the main camera to screen pixels; Update repeats this when the
 * stored screen size differs from the current one.
 */
#include "games/kit/ScreenPin.h"

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace halden {

void ScreenPin::Pin() {
    engine::Transform* world = target.Get();
    engine::Camera* camera = engine::Camera::main();
    width_ = engine::Screen::width();
    height_ = engine::Screen::height();
    // The size is stored before this check, so without a target or camera Update does not try
    // again on every frame.
    if (!world || !camera) return;
    const engine::Vector3 p = world->position();
    const engine::Vector3 screen = camera->WorldToScreenPoint({p.x + worldOffset.x, p.y + worldOffset.y, p.z + worldOffset.z});
    GetTransform()->SetPosition({screen.x, screen.y, 0});
}

void ScreenPin::Update() {
    if (engine::Screen::width() != width_ || engine::Screen::height() != height_) Pin();
}

} // namespace halden
