#pragma once
// CalendarTexts: the calendar's texts in its four language codes (0 English, 1 Italian,
// 2 Spanish, 3 Spanish with one-letter weekday names in the day selector), read from
// calendar.json. For another code the month names and the missing-field messages are empty,
// the day selector shows the English names, and the other texts are absent (the screen keeps
// what it showed).

#include <optional>
#include <string>
#include <vector>

namespace halden {

class CalendarTexts {
public:
    static bool Known(int language) { return language >= 0 && language <= 3; }

    static std::string MonthName(int language, int month);             // month 1 to 12
    // Column headers and full names, Monday (0) to Sunday (6).
    static std::optional<std::string> Header(int language, int mondayIndex);
    static std::optional<std::string> FullWeekday(int language, int mondayIndex);
    static std::string SelectorWeekday(int language, int mondayIndex);

    // "eventsHeading", "editorTitle", "timeLabel", "nameLabel", "descriptionLabel", "save".
    static std::optional<std::string> Label(int language, const char* which);
    // "nameMissing", "descriptionMissing", "timeMissing".
    static std::string Message(int language, const char* which);

    static std::string AlarmOn();
    static std::string AlarmOff();
};

} // namespace halden
