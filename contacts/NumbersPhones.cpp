/*
 * Checks, parses, loads and stores the contacts record. Loading and storing both pass the stored
 * text through Parse, which tests its shape before the lenient conversion; without that test a
 * damaged text would quietly read as defaults. A text that fails is moved aside through DataSaver
 * before a new record goes under its key.
 */
#include "contacts/NumbersPhones.h"

#include "core/DataSaver.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "platform/content/Content.h"

#include <nlohmann/json.hpp>

namespace halden {

bool NumbersPhones::CheckEmptyMessage(engine::Text* textError) const {
    if (!textMessage.empty()) return false;
    if (textError) textError->text = platform::Content::Text("contacts.emptyMessage");
    return true;
}

std::map<int, bool> NumbersPhones::CheckEmptyNumber(bool& totalEmptyNumbers) const {
    std::map<int, bool> empty;
    // An index past the end counts as empty, so the map has three entries even for a shorter list:
    // {"5"} gives false, true, true.
    for (int i = 0; i < 3; ++i) empty[i] = i >= int(numbers.size()) || numbers[i].empty();
    totalEmptyNumbers = CheckAllEmpty(numbers);
    return empty;
}

bool NumbersPhones::CheckEmptyNumber(const std::function<void()>& onAllEmpty, const std::function<void()>& onHasNumber) const {
    const bool all = CheckAllEmpty(numbers);
    if (all && onAllEmpty) onAllEmpty();
    if (!all && onHasNumber) onHasNumber();
    return all;
}

bool NumbersPhones::CheckAllEmpty(const std::vector<std::string>& numbersArray) {
    for (const auto& n : numbersArray)
        if (!n.empty()) return false;
    return true;
}

std::optional<NumbersPhones> NumbersPhones::Parse(const std::string& text) {
    // With exceptions switched off, a broken text comes back as a discarded value instead of
    // throwing.
    auto json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    if (auto m = json.find("textMessage"); m != json.end() && !m->is_string() && !m->is_null()) return std::nullopt;
    if (auto n = json.find("numbers"); n != json.end() && !n->is_null()) {
        if (!n->is_array() || n->size() > 3) return std::nullopt;
        for (const auto& entry : *n)
            if (!entry.is_string() && !entry.is_null()) return std::nullopt;
    }
    // Null members keep their defaults and a null entry becomes an empty text, so ["5",null] ends
    // as "5", "", "" after the resize.
    NumbersPhones record = DataWrapper::FromJsonsimple<NumbersPhones>(text);
    record.numbers.resize(3);
    return record;
}

NumbersPhones NumbersPhones::LoadStored() {
    const std::string text = DataSaver::LoadNumbersJsonData();
    if (text.empty()) return {};
    if (auto record = Parse(text)) return *record;
    engine::LogWarning("Los contactos guardados no se pueden leer");
    DataSaver::KeepUnreadable(DataSaver::Numbers, DataSaver::NumbersUnreadable);
    return {};
}

void NumbersPhones::Store(const NumbersPhones& record) {
    // An unreadable text still under the key (it could not be moved aside) is not written over.
    const std::string stored = DataSaver::LoadNumbersJsonData();
    // Tested left to right: the move is tried just for a text that is present and fails Parse, and
    // a successful move lets the save go on.
    if (!stored.empty() && !Parse(stored) && !DataSaver::KeepUnreadable(DataSaver::Numbers, DataSaver::NumbersUnreadable)) {
        engine::LogError("Los contactos no se guardan: el texto guardado antes no se puede leer ni apartar");
        return;
    }
    NumbersPhones copy = record;
    copy.numbers.resize(3);
    DataSaver::SaveNumbers(DataWrapper::ToJsonSimple(copy));
}

} // namespace halden
