/*
 * Looks up the calendar's words by language code. The methods that take a code turn it into a
 * content key with Lang and Key, then read one text, or one entry of a list through Item. The two
 * alarm texts take no code.
 */
#include "calendar/CalendarTexts.h"

#include "platform/content/Content.h"

namespace halden {

using platform::Content;

namespace {

// Codes 2 and 3 share "es". An unknown code would get it too, so callers check Known first.
std::string Lang(int language) {
    switch (language) {
        case 0: return "en";
        case 1: return "it";
        default: return "es";
    }
}

// The key of one text of a language: "calendar.languages.<lang>.<which>".
std::string Key(const std::string& lang, const char* which) { return std::string("calendar.languages.") + lang + "." + which; }

// An index outside the list gives an empty text instead of reading past its end.
std::string Item(const std::string& key, int index) {
    auto list = Content::List(key);
    return index >= 0 && index < int(list.size()) ? list[size_t(index)] : std::string();
}

} // namespace

std::string CalendarTexts::MonthName(int language, int month) {
    if (!Known(language)) return {};
    // Months count from 1 and the list from 0: month 12 reads entry 11, month 0 becomes -1 and
    // gives an empty text.
    return Item(Key(Lang(language), "months"), month - 1);
}

std::optional<std::string> CalendarTexts::Header(int language, int mondayIndex) {
    if (!Known(language)) return std::nullopt;
    if (language == 3) return Item(Key("es", "letters"), mondayIndex);
    return Item(Key(Lang(language), "headers"), mondayIndex);
}

std::optional<std::string> CalendarTexts::FullWeekday(int language, int mondayIndex) {
    if (!Known(language)) return std::nullopt;
    return Item(Key(Lang(language), "weekdays"), mondayIndex);
}

std::string CalendarTexts::SelectorWeekday(int language, int mondayIndex) {
    if (language == 3) return Item(Key("es", "letters"), mondayIndex);
    // An unknown code becomes 0 before Lang sees it, so code 7 reads the English names, not the
    // Spanish ones.
    return Item(Key(Lang(Known(language) ? language : 0), "weekdays"), mondayIndex);
}

std::optional<std::string> CalendarTexts::Label(int language, const char* which) {
    if (!Known(language)) return std::nullopt;
    return Content::Text(Key(Lang(language), which));
}

std::string CalendarTexts::Message(int language, const char* which) {
    if (!Known(language)) return {};
    return Content::Text(Key(Lang(language), which));
}

std::string CalendarTexts::AlarmOn() { return Content::Text("calendar.alarmOn"); }
std::string CalendarTexts::AlarmOff() { return Content::Text("calendar.alarmOff"); }

} // namespace halden
