// The countdown timer: its four text formats and its counting, pausing and restarting frame by
// frame.

#include "games/kit/Timer.h"

#include "engine/core/Object.h"
#include "engine/testing/Harness.h"
#include "platform/text/Culture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using halden::Timer;
using halden::TypeTimer;

struct FormatCase {
    TypeTimer type;
    float seconds;
    const char* text;
};

class TimerFormat : public ::testing::TestWithParam<FormatCase> {};

// The culture is set to es-CO first because the Thousandths rows expect its decimal comma. The
// other formats print no decimal mark.
TEST_P(TimerFormat, ShowsTheTimeInItsFormat) {
    (void)platform::Culture::SetCurrent("es-CO");
    Timer timer;
    timer.timerType = GetParam().type;
    EXPECT_EQ(timer.CheckTimerType(GetParam().seconds), GetParam().text) << GetParam().seconds;
}

// The rows sit on the edges of the formats. Second shows the remainder of a minute, so 67.9 gives
// 67, then 7, then "07". The whole-second formats cut the fraction, so 59.99 stays "00:59", while
// Thousandths rounds, so 12.3456 ends in 346. At 86400 seconds, a full day, the hours give way to
// "over".
INSTANTIATE_TEST_SUITE_P(Table, TimerFormat,
                         ::testing::Values(FormatCase{TypeTimer::Second, 7, "07"}, FormatCase{TypeTimer::Second, 67.9f, "07"},
                                           FormatCase{TypeTimer::Second, 0.99f, "00"}, FormatCase{TypeTimer::Second, 45, "45"},
                                           FormatCase{TypeTimer::Minutes, 125, "02:05"}, FormatCase{TypeTimer::Minutes, 59.99f, "00:59"},
                                           FormatCase{TypeTimer::Minutes, 600, "10:00"},
                                           FormatCase{TypeTimer::Hours, 59, "00:00:59"}, FormatCase{TypeTimer::Hours, 3599, "00:59:59"},
                                           FormatCase{TypeTimer::Hours, 3725, "01:02:05"}, FormatCase{TypeTimer::Hours, 36000, "10:00:00"},
                                           FormatCase{TypeTimer::Hours, 86399, "23:59:59"}, FormatCase{TypeTimer::Hours, 86400, "over:00:00"},
                                           FormatCase{TypeTimer::Thousandths, 12.3456f, "12:346"},
                                           FormatCase{TypeTimer::Thousandths, 0, "0:000"}));

// The culture outlives the call that sets it, so the last line puts es-CO back for whatever runs
// next in the process.
TEST(TimerFormat, ThousandthsFollowTheDeviceNumberForm) {
    ASSERT_TRUE(platform::Culture::SetCurrent("en-US").Ok());
    EXPECT_EQ(Timer::GetTimeThousandths(12.3456f), "12.346");
    ASSERT_TRUE(platform::Culture::SetCurrent("es-CO").Ok());
}

struct Report {
    std::string text;
    float seconds;
};

TEST(Timer, CountsDownEveryFrameAndReportsUntilPausedThenRestartsFromItsStartValue) {
    engine::testing::Harness h;
    Timer* timer = nullptr;
    std::vector<Report> reports;
    h.Load([&](engine::Scene&) {
        timer = engine::Object::Create("Timer")->AddComponent<Timer>();
        timer->countTime = 10;
        timer->timerType = TypeTimer::Minutes;
        timer->OnCalculatedTimeString.AddListener([&](std::string text, float s) { reports.push_back({text, s}); });
    });
    // Three frames of 0.25 take 0.75 from 10 and leave 9.25, which the Minutes format cuts to
    // "00:09".
    h.Step(3, 0.25f);
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_FLOAT_EQ(timer->countTime, 9.25f);
    // The start value was taken from the countTime set while loading. Counting leaves it alone,
    // and RestartTime goes back to it.
    EXPECT_FLOAT_EQ(timer->initTime, 10);
    EXPECT_FLOAT_EQ(reports.back().seconds, timer->countTime);
    EXPECT_EQ(reports.back().text, "00:09");
    const float before = timer->countTime;
    const size_t count = reports.size();

    timer->PauseTime(true);
    h.Step(5, 0.25f);
    EXPECT_FLOAT_EQ(timer->countTime, before);
    EXPECT_EQ(reports.size(), count);

    timer->PauseTime();  // toggles back on
    timer->AddTime(30);
    h.Step(1, 0.25f);
    EXPECT_NEAR(timer->countTime, before + 30 - 0.25f, 1e-4);

    // Restarting from a paused state shows two effects at once: the pause is lifted, and the 30
    // added seconds are dropped because the count returns to 10.
    timer->PauseTime(true);
    timer->RestartTime();
    EXPECT_FALSE(timer->stopTimer);
    EXPECT_FLOAT_EQ(timer->countTime, 10);
}

TEST(Timer, CountsUpWhenNotResting) {
    engine::testing::Harness h;
    Timer* timer = nullptr;
    h.Load([&](engine::Scene&) {
        timer = engine::Object::Create("Timer")->AddComponent<Timer>();
        timer->rest = false;
    });
    // Steps of 0.25 are exact in binary, so the sum reaches 2 without error. A step such as 0.1
    // could end just below 2 and be cut to "01".
    h.RunFor(2.0f, 0.25f);
    EXPECT_NEAR(timer->countTime, 2.0f, 1e-4);
    EXPECT_EQ(timer->CheckTimerType(timer->countTime), "02");
}

} // namespace
