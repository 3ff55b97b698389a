/*
 * Resolves dotted keys to texts in JSON files that are parsed once and then kept in memory. A
 * lookup splits the key at its first dot, has the file part loaded or taken from the cache, and
 * walks the rest member by member through the document. The public readers check the type of the
 * node they get and send a failed lookup to one place, which throws in strict mode and otherwise
 * logs and falls back. The cache, the fallback texts, the folder and the strict flag share one
 * function-local state, so changing the folder also empties both maps.
 */
#include "platform/content/Content.h"

#include "engine/core/Log.h"
#include "engine/render/Assets.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>

namespace platform {

namespace {

struct ContentState {
    std::optional<std::filesystem::path> folder;
    std::map<std::string, nlohmann::json, std::less<>> files;  // file name -> document (null when unreadable)
    std::map<std::string, std::string, std::less<>> missing;   // keys shown as themselves
    bool strict = false;
};

ContentState& State() {
    static ContentState state;
    return state;
}

// The reference stays valid while other files are loaded, since map nodes don't move; clearing the
// cache ends it. A failed read is cached as null too, so its error is logged once and the disk
// isn't tried again.
const nlohmann::json& File(std::string_view name) {
    auto& files = State().files;
    if (auto it = files.find(name); it != files.end()) return it->second;
    std::filesystem::path path = Content::Folder() / (std::string(name) + ".json");
    nlohmann::json doc;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::LogError("Content: cannot read " + path.string());
    } else {
        try {
            doc = nlohmann::json::parse(in);
        } catch (const nlohmann::json::exception& e) {
            engine::LogError("Content: " + path.string() + " is not valid JSON: " + e.what());
            doc = nullptr;
        }
    }
    return files.emplace(std::string(name), std::move(doc)).first->second;
}

// The value the key names, or null when there is none.
const nlohmann::json* Find(std::string_view key) {
    // "start.signUp.title" gives dot = 5: the file is "start" and rest is "signUp.title", which
    // the loop takes as "signUp", then "title". A key with no dot, or with one at the front, names
    // no file.
    size_t dot = key.find('.');
    if (dot == std::string_view::npos || dot == 0) return nullptr;
    const nlohmann::json* node = &File(key.substr(0, dot));
    std::string_view rest = key.substr(dot + 1);
    while (!rest.empty()) {
        if (!node->is_object()) return nullptr;
        size_t next = rest.find('.');
        std::string member(rest.substr(0, next));
        auto it = node->find(member);
        if (it == node->end()) return nullptr;
        node = &*it;
        rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next + 1);
    }
    return node;
}

[[noreturn]] void Fail(std::string_view key, std::string_view what) {
    throw std::out_of_range("content key \"" + std::string(key) + "\": " + std::string(what));
}

// Callers return a reference, so the key is copied into the map and the copy handed out. The entry
// also keeps a repeated lookup from logging again.
const std::string& Missing(std::string_view key, std::string_view what) {
    if (Content::Strict()) Fail(key, what);
    auto& missing = State().missing;
    if (auto it = missing.find(key); it != missing.end()) return it->second;
    engine::LogError("Content: \"" + std::string(key) + "\" " + std::string(what));
    return missing.emplace(std::string(key), std::string(key)).first->second;
}

} // namespace

const std::string& Content::Text(std::string_view key) {
    const nlohmann::json* value = Find(key);
    if (!value) return Missing(key, "is missing");
    if (!value->is_string()) return Missing(key, "is not a text");
    return value->get_ref<const std::string&>();
}

std::vector<std::string> Content::List(std::string_view key) {
    const nlohmann::json* value = Find(key);
    std::vector<std::string> items;
    if (value && value->is_array()) {
        for (const auto& item : *value) {
            if (!item.is_string()) {
                // Called only to log or throw; the items gathered so far are dropped.
                Missing(key, "holds an item that is not a text");
                return {};
            }
            items.push_back(item.get<std::string>());
        }
        return items;
    }
    Missing(key, value ? "is not a list" : "is missing");
    return {};
}

std::string Content::Format(std::string_view key,
                            std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
    const std::string& text = Text(key);
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    // With name = "Ana", "Hola {name}, {x}!" finds braces at 5 and 10, appends "Hola " and "Ana",
    // and goes on at 11; {x} has no value and is copied with its braces.
    while (i < text.size()) {
        size_t open = text.find('{', i);
        if (open == std::string::npos) break;
        size_t close = text.find('}', open + 1);
        if (close == std::string::npos) break;
        std::string_view name(text.data() + open + 1, close - open - 1);
        out.append(text, i, open - i);
        auto it = std::ranges::find_if(values, [&](const auto& v) { return v.first == name; });
        if (it != values.end()) out += it->second;
        else out.append(text, open, close - open + 1);
        i = close + 1;
    }
    // Adds what follows the last placeholder, including an opening brace that is never closed.
    out.append(text, i);
    return out;
}

bool Content::Has(std::string_view key) {
    const nlohmann::json* value = Find(key);
    return value && value->is_string();
}

void Content::SetStrict(bool strict) { State().strict = strict; }
bool Content::Strict() { return State().strict; }

void Content::SetFolder(std::filesystem::path folder) {
    State().folder = std::move(folder);
    // Files are cached by name without their folder, so old entries would otherwise answer for the
    // new one.
    ClearCache();
}

std::filesystem::path Content::Folder() {
    if (State().folder) return *State().folder;
    return engine::Assets::AssetFolder() / "content";
}

void Content::ClearCache() {
    State().files.clear();
    State().missing.clear();
}

} // namespace platform
