#pragma once
// NumbersPhones: the student's support contacts as stored under "NUMBERS": the message put into
// every chat link and exactly three phone numbers as typed (without the country code),
// {"textMessage":"...","numbers":["","",""]}.

#include "core/DataWrapper.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace engine {
class Text;
}

namespace halden {

struct NumbersPhones {
    std::string textMessage;
    std::vector<std::string> numbers = {"", "", ""};

    static constexpr auto fields =
        std::make_tuple(Field("textMessage", &NumbersPhones::textMessage), Field("numbers", &NumbersPhones::numbers));

    // True, after writing "El mensaje esta vacio" into `textError`, when the message is empty.
    bool CheckEmptyMessage(engine::Text* textError) const;
    // For each index 0..2 whether that number is empty; `totalEmptyNumbers` tells whether all are.
    std::map<int, bool> CheckEmptyNumber(bool& totalEmptyNumbers) const;
    // Runs `onAllEmpty` when every number is empty and `onHasNumber` otherwise; whether all are.
    bool CheckEmptyNumber(const std::function<void()>& onAllEmpty, const std::function<void()>& onHasNumber) const;
    // Every entry is empty (an empty list counts as all empty).
    static bool CheckAllEmpty(const std::vector<std::string>& numbersArray);

    // The stored text; nullopt when it is not a record this app can read (not JSON, not an
    // object, a message that is not a text, numbers that are not a list of at most three texts).
    // Fewer than three numbers are filled up with empty ones.
    static std::optional<NumbersPhones> Parse(const std::string& text);
    // The stored record, a new one when nothing is stored. A stored text that cannot be read is
    // kept aside under "NUMBERS_UNREADABLE", never overwritten, and a new record is used.
    static NumbersPhones LoadStored();
    static void Store(const NumbersPhones& record);
};

} // namespace halden
