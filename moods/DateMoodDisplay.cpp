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
    if (textDate) {
        std::string text = textDate->text;
        ReplaceAll(text, prefixDate, date);
        ReplaceAll(text, prefixMood, m ? m->GetHighMood() : std::string());
        textDate->SetText(text);
    }
    if (FlatCalendar2* c = calendar.Get(); c && m) {
        // An entry without any mood would replace the day's real record with an empty one.
        std::string high = m->GetHighMood();
        if (!high.empty()) c->PushEvent(high, m->GetAllMoodString());
    }
}

} // namespace halden
