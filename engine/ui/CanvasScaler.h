#pragma once
// CanvasScaler: scales its canvas with the screen size from a reference resolution (1080×1920 by
// default). matchWidthOrHeight 0 matches the width, 1 the height, values between blend the two
// logarithmically (as the usual scaler does). It updates the canvas scale before every layout
// pass and whenever the screen size changes.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class CanvasScaler : public Component {
public:
    CanvasScaler() = default;
    CanvasScaler(const CanvasScaler&) = default;
    const char* TypeName() const override { return "CanvasScaler"; }

    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;

    // The scale factor for a screen of `width` × `height` pixels.
    float ScaleFor(int width, int height) const;
    // Applies ScaleFor(Screen size) to the canvas on this object.
    void Refresh();

protected:
    void Awake() override { Refresh(); }
    void OnEnable() override { Refresh(); }
    void LateUpdate() override { Refresh(); }
};

} // namespace engine
