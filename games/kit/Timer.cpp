/*
 * Moves countTime by the frame time, formats the result and passes both to the listeners. Start
 * keeps the value set on the screen in initTime, and RestartTime goes back to it. The static
 * formatters read no state of the timer, so they can turn other times into text as well.
 */
#include "games/kit/Timer.h"

#include "engine/core/Time.h"
#include "platform/text/Culture.h"

#include <string>

namespace halden {

namespace {

// Two digits with a leading "0" below 10 (a negative number keeps its sign after the "0").
std::string TwoDigits(int n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); }

// The cast cuts toward zero: 59.9 gives 59 and -0.4 gives 0.
int WholeSeconds(float time) { return static_cast<int>(time); }

} // namespace

void Timer::Start() { GetInitTime(); }

void Timer::Update() {
    if (stopTimer) return;
    countTime += rest ? -engine::Time::deltaTime() : engine::Time::deltaTime();
    if (OnCalculatedTimeString.HasListeners()) OnCalculatedTimeString.Invoke(CheckTimerType(countTime), countTime);
}

void Timer::RestartTime() {
    countTime = initTime;
    stopTimer = false;
}

std::string Timer::CheckTimerType(float time) const {
    switch (timerType) {
    case TypeTimer::Second: return GetTimeOnlySeconds(time);
    case TypeTimer::Thousandths: return GetTimeThousandths(time);
    case TypeTimer::Hours: return GetTimeHours(time);
    case TypeTimer::Minutes: return GetTimeMinutes(time);
    }
    // Reached only when timerType holds a number outside the enum.
    return GetTimeOnlySeconds(time);
}

std::string Timer::GetTimeOnlySeconds(float time) { return TwoDigits(WholeSeconds(time) % 60); }

// Minutes do not wrap at an hour: 3725 seconds give "62:05".
std::string Timer::GetTimeMinutes(float time) {
    const int t = WholeSeconds(time);
    const int m = t / 60;
    return TwoDigits(m) + ":" + TwoDigits(t - 60 * m);
}

std::string Timer::GetTimeHours(float time) {
    const int t = WholeSeconds(time);
    const int h = t / 3600;
    // For 3725 seconds h is 1 and m starts as 62, then drops to 2, which gives "01:02:05".
    int m = t / 60;
    if (m >= 60) m -= 60 * h;
    const int s = t - 60 * (t / 60);
    const std::string hours = h <= 0 ? "00" : h < 10 ? "0" + std::to_string(h) : h < 24 ? std::to_string(h) : "over";
    return hours + ":" + TwoDigits(m) + ":" + TwoDigits(s);
}

std::string Timer::GetTimeThousandths(float time) {
    std::string text = platform::Culture::Current().FormatFixed(time, 3);
    for (char& c : text)
        if (c == ',') c = ':';
    return text;
}

} // namespace halden
