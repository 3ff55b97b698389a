/*
 * Recomputes one uniform scale per frame from the screen width: with the default settings and a
 * reference width of 1000, 3000 pixels give 3 - 1 = 2, while 2048 or fewer give 1.
 */
#include "shell/ScaleAspectRatioFitter.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasScaler.h"

namespace halden {

void ScaleAspectRatioFitter::Update() {
    if (!checkWidth) return;
    engine::CanvasScaler* scaler = canvasScaler.Get();
    if (!scaler) {
        engine::Log("Canvas scaler null");
        return;
    }
    const float width = float(engine::Screen::width());
    const float s = width > conditionWidthToMultiply ? width / scaler->referenceResolution.x - lessScale : 1.0f;
    GetTransform()->SetLocalScale({s, s, s});
}

} // namespace halden
