#include "moods/DateMoodDisplay.h"

#include "calendar/FlatCalendar2.h"
#include "moods/MoodsManager.h"
#include "platform/system/Clock.h"

#include <fmt/format.h>

namespace halden {

namespace {
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
}
} // namespace

void DateMoodDisplay::Start() {
    MoodsManager* m = MoodsManager::Instance();
    auto today = platform::Clock::Instance().Now();
    const std::string date = fmt::format("{}-{}-{}", today.Day(), today.Month(), today.Year());
    // The strongest mood is asked once: between equal levels each call may name another mood,
    // and the line the student reads must name the mood the calendar records.
    const std::string high = m ? m->GetHighMood() : std::string();
    if (textDate) {
        std::string text = textDate->text;
        ReplaceAll(text, prefixDate, date);
        ReplaceAll(text, prefixMood, high);
        textDate->SetText(text);
    }
    // An entry without any mood would replace the day's real record with an empty one.
    if (FlatCalendar2* c = calendar.Get(); c && m && !high.empty()) c->PushEvent(high, m->GetAllMoodString());
}

} // namespace halden
