/*
 * Counts currentTime_ down each frame and derives the dial from it: the remaining fraction becomes
 * the fill, and the fill gives the colour and the hand's angle. SetTimer and ResetTimer both
 * restart and unpause, but only SetTimer changes the full time.
 */
#include "assessment/TimerDisplay.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace halden {

void TimerDisplay::Awake() { timerImage_ = GetComponent<engine::Image>(); }

void TimerDisplay::Start() {
    if (engine::Image* image = timerImage_.Get()) {
        image->type = engine::Image::Type::Filled;
        image->fillMethod = engine::Image::FillMethod::Radial360;
        image->fillOrigin = engine::Image::FillOrigin::Top;
        image->fillClockwise = true;
        image->SetFillAmount(1);
        image->color = engine::Color::Green();
    }
    // A SetTimer call made before Start keeps its time, since it also stored startTime; a pause
    // set earlier is lost.
    currentTime_ = startTime;
    paused_ = false;
}

void TimerDisplay::SetTimer(float time) {
    startTime = time;
    currentTime_ = time;
    paused_ = false;
}

void TimerDisplay::ResetTimer() {
    currentTime_ = startTime;
    paused_ = false;
}

engine::Color TimerDisplay::ColorAt(float f) {
    // At 0.75 this gives (0.5, 1, 0); below, 0.25 gives (1, 0.5, 0). Both formulas meet at yellow
    // for 0.5.
    if (f >= 0.5f) return {2 * (1 - f), 1, 0, 1};
    return {1, 2 * f, 0, 1};
}

void TimerDisplay::Update() {
    if (!TimeFinished() && !paused_) currentTime_ -= engine::Time::deltaTime();
    engine::Image* image = timerImage_.Get();
    if (!image) return;
    image->SetFillAmount(startTime > 0 ? currentTime_ / startTime : 0);
    const float f = image->fillAmount();
    image->color = ColorAt(f);
    if (engine::Transform* hand = pointer.Get()) {
        // A fill of 0.75 puts the hand at 90 degrees.
        rotationPointer = {0, 0, 360 * (1 - f)};
        hand->SetLocalEulerAngles(rotationPointer);
    }
}

} // namespace halden
