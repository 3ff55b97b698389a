#pragma once
// TimerDisplay: a countdown dial. The image on the same object is a radial fill that empties
// clockwise from the top as the time runs out, green at full time, yellow at half and red at the
// end; an optional hand turns a full circle over the countdown. It counts on scaled time, only
// while its object is shown.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

#include <limits>

namespace halden {

class TimerDisplay : public engine::Component {
public:
    TimerDisplay() = default;
    TimerDisplay(const TimerDisplay&) = default;
    const char* TypeName() const override { return "TimerDisplay"; }

    float startTime = 30;
    engine::Ref<engine::Transform> pointer;
    engine::Vector3 rotationPointer{};

    float StartTime() const { return startTime; }
    float CurrentTime() const { return currentTime_; }
    bool TimerPaused() const { return paused_; }
    void SetTimerPaused(bool paused) { paused_ = paused; }
    bool TimeFinished() const { return currentTime_ < std::numeric_limits<float>::denorm_min(); }

    void SetTimer(float time);
    void ResetTimer();

    // The dial's colour at a fill amount f: (2(1 − f), 1, 0) from half up, (1, 2f, 0) below.
    static engine::Color ColorAt(float f);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Image> timerImage_;
    float currentTime_ = 0;
    bool paused_ = false;
};

} // namespace halden
