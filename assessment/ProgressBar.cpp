/*
 * Watches a slider each frame: while the pointer is down a full bar fires onProgressComplete once,
 * and while it is up the bar drains towards empty. eventTriggered links the two phases.
 */
#include "assessment/ProgressBar.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

#include <limits>

namespace halden {

namespace {
engine::Ref<ProgressBar> instance;
engine::Ref<engine::Slider> slider;
} // namespace

ProgressBar* ProgressBar::Instance() { return instance.Get(); }
engine::Slider* ProgressBar::Slider() { return slider.Get(); }

void ProgressBar::Awake() {
    instance = this;
    slider = GetComponent<engine::Slider>();
}

void ProgressBar::OnEnable() { eventTriggered = false; }

bool ProgressBar::Completed() const {
    auto* s = GetComponent<engine::Slider>();
    return s && s->value() >= 1;
}

bool ProgressBar::Empty() const {
    auto* s = GetComponent<engine::Slider>();
    return !s || s->value() < std::numeric_limits<float>::denorm_min();
}

void ProgressBar::Update() {
    auto* s = GetComponent<engine::Slider>();
    if (!s) return;
    if (engine::Input::GetPointer()) {
        if (Completed() && !eventTriggered) {
            eventTriggered = true;
            onProgressComplete.Invoke();
        }
        return;
    }
    if (!Empty()) {
        // At the default speed of 5 a full bar drains in 0.2 s, about 12 frames at 60 per second.
        s->SetValue(s->value() - handleSpeed * engine::Time::deltaTime());
        // Stays true until the bar is empty, so a handle caught on its way back, even after an
        // unfinished drag, cannot confirm.
        eventTriggered = !Empty();
    }
}

} // namespace halden
