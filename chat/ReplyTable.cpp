/*
 * Flattens a JSON list of key and reply groups into a map from key to replies. Load reads the file
 * and hands its text to Parse, which stops at the first problem with a failed Result; Load logs
 * that and returns an empty map, so its callers have no error to handle.
 */
#include "chat/ReplyTable.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace halden::Lumo::chatbot {

using engine::Result;

namespace {
bool IsListOfTexts(const nlohmann::json& v) {
    // An empty list is refused too, so each key of a parsed table has at least one reply.
    if (!v.is_array() || v.empty()) return false;
    for (const auto& item : v)
        if (!item.is_string()) return false;
    return true;
}
} // namespace

Result<ReplyTable::Map> ReplyTable::Parse(std::string_view json, std::string_view member) {
    // With exceptions turned off, malformed text gives a discarded value, tested next, instead of
    // a throw.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return Result<Map>::Failure("not a JSON object");
    auto groups = doc.find(std::string(member));
    if (groups == doc.end() || !groups->is_array()) return Result<Map>::Failure("no list \"" + std::string(member) + "\"");
    Map table;
    for (size_t i = 0; i < groups->size(); ++i) {
        const auto& group = (*groups)[i];
        // value() throws on a non-object, hence the is_object() test first; a missing member
        // becomes null, which IsListOfTexts refuses.
        if (!group.is_object() || !IsListOfTexts(group.value("keys", nlohmann::json())) ||
            !IsListOfTexts(group.value("replies", nlohmann::json())))
            return Result<Map>::Failure("group " + std::to_string(i) + " needs lists of texts \"keys\" and \"replies\"");
        std::vector<std::string> replies = group["replies"].get<std::vector<std::string>>();
        // A key that appears in two groups keeps the replies of the later one.
        for (const auto& key : group["keys"]) table[key.get<std::string>()] = replies;
    }
    return Result<Map>(std::move(table));
}

ReplyTable::Map ReplyTable::Load(const std::filesystem::path& file, std::string_view member) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = in ? Parse(text.str(), member) : Result<Map>::Failure("cannot be read");
    if (!parsed.Ok()) {
        engine::LogError("The chat replies of " + file.filename().string() + " (" + std::string(member) + ") are unusable: " +
                         parsed.ErrorText());
        return {};
    }
    return parsed.Value();
}

} // namespace halden::Lumo::chatbot
