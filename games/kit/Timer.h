#pragma once
// Timer: a per-frame countdown (rest) or count-up on scaled time that reports its time as text.
// Every frame while it is not stopped, countTime moves by the frame time and listeners of
// OnCalculatedTimeString get the text in the chosen format and the time in seconds.
//
// Formats (t = the time truncated toward zero to whole seconds):
//   Second       t modulo 60, two digits                          "07"
//   Minutes      minutes and seconds, two digits each             "02:05"
//   Hours        hours ("00", "01".."09", "10".."23", "over" from 24), minutes, seconds
//   Thousandths  seconds with three decimals in the device's number form, "," shown as ":"
//
// Times below zero are not clamped: a countdown that a listener stops at zero shows "00" on its
// last frame. The operations a game does not call (RestartTime, PauseTime, AddTime) are there
// for the buttons of a screen.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <string>

namespace halden {

enum class TypeTimer { Second = 0, Thousandths = 1, Hours = 2, Minutes = 3 };

class Timer : public engine::Component {
public:
    Timer() = default;
    Timer(const Timer&) = default;
    const char* TypeName() const override { return "Timer"; }

    float countTime = 0;  // as set on the screen: the start value
    bool rest = true;     // count down
    bool stopTimer = false;
    TypeTimer timerType = TypeTimer::Second;
    float initTime = 0;

    engine::Event<std::string, float> OnCalculatedTimeString;

    void RestartTime();
    void PauseTime(bool isPause) { stopTimer = isPause; }
    void PauseTime() { stopTimer = !stopTimer; }
    void AddTime(int amountPlus) { countTime += float(amountPlus); }

    // The text of `time` in the current format.
    std::string CheckTimerType(float time) const;
    static std::string GetTimeOnlySeconds(float time);
    static std::string GetTimeThousandths(float time);
    static std::string GetTimeHours(float time);
    static std::string GetTimeMinutes(float time);

protected:
    void Start() override;
    void Update() override;

private:
    void GetInitTime() { initTime = countTime; }
};

} // namespace halden
