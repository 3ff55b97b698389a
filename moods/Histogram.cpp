/*
 * Builds the current week's chart from the calendar's stored events. UpdateHistogram walks from
 * Sunday to Saturday, asks EventStore for each day's first event and MoodsManager for its picture
 * and height, and moves the matching column there. The same pass collects one entry per recorded
 * day, which is sent as JSON at the end. The static helpers only turn dates and entries into text.
 */
#include "moods/Histogram.h"

#include "accounts/DataSystem.h"
#include "calendar/EventStore.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "moods/MoodsManager.h"
#include "platform/system/Clock.h"
#include "platform/text/Culture.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace halden {

using platform::DateTime;

namespace {

std::string SpanishMonth(int month) {
    const platform::Culture* es = platform::Culture::Find("es-ES");
    std::string name = es ? es->MonthName(month) : platform::Culture::Invariant().MonthName(month);
    // The month names begin with an ASCII letter.
    if (!name.empty()) name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

} // namespace

// Scans left to right: at each place a known token is replaced by its zero-padded value, and any
// other character is copied as it is. With "dd/MM/yyyy", 9 November 2021 becomes "09/11/2021".
std::string Histogram::Format(const DateTime& d, const std::string& f) {
    std::string out;
    for (size_t i = 0; i < f.size();) {
        auto take = [&](const char* token, const std::string& value) {
            size_t n = std::char_traits<char>::length(token);
            if (f.compare(i, n, token) != 0) return false;
            out += value;
            i += n;
            return true;
        };
        // Matching is case-sensitive, which keeps MM (month) apart from mm (minute). The chain
        // stops at the first match, so one turn of the loop takes one token.
        if (take("yyyy", fmt::format("{:04}", d.Year())) || take("dd", fmt::format("{:02}", d.Day())) ||
            take("MM", fmt::format("{:02}", d.Month())) || take("HH", fmt::format("{:02}", d.Hour())) ||
            take("mm", fmt::format("{:02}", d.Minute())) || take("ss", fmt::format("{:02}", d.Second())))
            continue;
        out += f[i++];
    }
    return out;
}

// The second month and year appear only when the week crosses into them: Sunday 26 December 2021
// gives "Diciembre 26-1 Enero 2021-2022".
std::string Histogram::WeekLabel(const DateTime& sunday) {
    DateTime saturday = sunday.AddDays(6);
    std::string label = SpanishMonth(sunday.Month()) + " " + std::to_string(sunday.Day()) + "-" + std::to_string(saturday.Day());
    if (saturday.Month() != sunday.Month()) label += " " + SpanishMonth(saturday.Month());
    label += " " + std::to_string(sunday.Year());
    if (saturday.Year() != sunday.Year()) label += "-" + std::to_string(saturday.Year());
    return label;
}

std::string Histogram::ToJson(const std::vector<std::pair<std::string, std::string>>& days) {
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    for (const auto& [k, v] : days) o[k] = v;
    // With the replace handler, a name that is not valid UTF-8 gets replacement characters; the
    // default handler would throw.
    return o.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void Histogram::UpdateHistogram() {
    DateTime now = platform::Clock::Instance().NowTruncatedToSeconds();
    const int w = now.DayOfWeekNumber();
    // This relies on day numbers that start at 0 on Sunday: a Wednesday is 3, so three days back
    // is the week's Sunday.
    DateTime sunday = now.Date().AddDays(-w);
    if (textLimitsWeek) textLimitsWeek->SetText(WeekLabel(sunday));
    MoodsManager* moods = MoodsManager::Instance();
    // Rebuilt on each call, so a refresh does not add the same days twice.
    listDays.clear();
    for (int i = 0; i < 7; ++i) {
        DateTime d = sunday.AddDays(i);
        // A day without a column is still looked up and sent.
        engine::Image* column = i < int(imagesDay.size()) ? imagesDay[size_t(i)].Get() : nullptr;
        if (!EventStore::checkEventExist(d.Year(), d.Month(), d.Day())) {
            if (column) column->SetEnabled(false);
            continue;
        }
        // The result is dereferenced directly, which the existence check above makes possible.
        const std::string name = EventStore::FirstEvent(d.Year(), d.Month(), d.Day())->name;
        const int p = moods ? moods->GetPositionMood(name) : 0;
        auto sprite = moods ? moods->GetSpriteByNameMood(name) : nullptr;
        if (column) {
            // A name outside the catalogue has no picture: the column stays empty.
            column->SetEnabled(sprite != nullptr);
            column->sprite = sprite;
            if (p < int(vectorPosition.size()))
                engine::Tweens::DOAnchorPosY(column->GetRectTransform(), vectorPosition[size_t(p)].y, 0.5f);
        }
        // The picture's name is the mood's; an event named by hand is sent with its own name.
        const std::string value = (sprite ? sprite->name() : name) + "_" + Format(d, format);
        listDays.emplace_back(platform::Culture::Invariant().DayName(d.DayOfWeek()), value);
    }
    // A week without events is sent too, as "{}".
    DataSystem::SendHistogram(ToJson(listDays));
}

} // namespace halden
