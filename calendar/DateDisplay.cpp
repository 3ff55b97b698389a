/*
 * Rewrites a date text at most once a second, from the current culture's names and the clock, and
 * asks the engine for the frame in which the next rewrite falls due.
 */
#include "calendar/DateDisplay.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "platform/content/Content.h"
#include "platform/system/Clock.h"
#include "platform/text/Culture.h"
#include "platform/text/TextUtil.h"

namespace halden {

void DateDisplay::Update() {
    // With 0.4 s left this asks for a frame in 0.4 s, so the date moves on while the app rests.
    engine::Engine::RequestFrame(nextRefresh_ - engine::Time::unscaledTime());
    if (engine::Time::unscaledTime() < nextRefresh_) return;
    nextRefresh_ = engine::Time::unscaledTime() + 1.0;
    engine::Text* t = text_.Get();
    if (!t) return;
    const auto& culture = platform::Culture::Current();
    const platform::DateTime now = platform::Clock::Instance().Now();
    t->SetText(platform::Content::Format("calendar.today", {{"weekday", culture.DayName(now.DayOfWeek())},
                                                            {"day", std::to_string(now.Day())},
                                                            {"month", platform::TextUtil::ToLower(culture.MonthName(now.Month()))}}));
}

} // namespace halden
