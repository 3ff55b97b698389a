/*
 * Sizes a container from the laid-out size of its first child, once after a short wait and, if
 * asked, every frame. Without a child Fit changes nothing.
 */
#include "shell/ContainerFitter.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"

namespace halden {

void ContainerFitter::Start() {
    if (GetObject()->ChildCount() > 0) childText = GetObject()->GetChild(0)->GetRectTransform();
    StartTask(FitSoon());
}

engine::Task ContainerFitter::FitSoon() {
    co_await engine::WaitForSecondsRealtime(0.01f);
    Fit();
}

void ContainerFitter::Fit() {
    engine::RectTransform* text = childText.Get();
    engine::RectTransform* self = GetRectTransform();
    if (!text || !self) return;
    const engine::Vector2 size = text->Size();
    // A text of 100 by 20 gives a container of 120 by 60.
    self->sizeDelta = {1.2f * size.x, 3 * size.y};
    engine::Logf("Texto de {}: {} x {}", Name(), size.x, size.y);
}

void ContainerFitter::Update() {
    if (perFrame) Fit();
}

} // namespace halden
