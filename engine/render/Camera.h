#pragma once
// Camera: looks at the 2D world along +z from its position (a camera at z = -10 sees the z = 0
// plane). Orthographic by default: orthographicSize is half the visible height in world units,
// the width follows the screen's aspect ratio. A perspective camera (orthographic = false) sees
// fieldOfView degrees vertically.
//
// Screen points are pixels from the bottom-left corner; their z is the distance in front of the
// camera along its forward axis. Camera::main() is the enabled camera on an active object tagged
// "MainCamera".

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
public:
    Camera() = default;
    Camera(const Camera&) = default;
    const char* TypeName() const override { return "Camera"; }

    bool orthographic = true;
    float orthographicSize = 5;
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor = Color::FromRgb(0x314D79);
    bool clearBackground = true;
    // Cameras with a lower depth draw first.
    float depth = 0;
    // Layers this camera draws (bit per object layer).
    int cullingMask = -1;

    static Camera* main();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector2 screen) const;
};

} // namespace engine
