/*
 * Reads JSON settings into one tree and answers typed lookups by dotted path. Load, LoadRequired
 * and FromText share ParseSettingsText, which reports its outcome as a ReadOutcome; they differ in
 * whether a problem becomes defaults or a failure. The getters go through Find, treat a missing or
 * null value as unset, and send a value of the wrong type to WarnWrongType before returning the
 * fallback. Secret stands apart: it reads the environment and does not touch the tree.
 */
#include "platform/system/Config.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <cassert>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

namespace platform {

namespace {

// "mail.host" gives "mail" and "host". The parts are views into `path`, so they must not outlive
// its text. Empty parts, as in "a..b" or an empty path, break the precondition that the assert
// checks.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t dot = path.find('.', start);
        std::string_view part = path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        assert(!part.empty() && "a settings path has no empty parts");
        parts.push_back(part);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return parts;
}

bool IsSecretNameValid(std::string_view name) {
    constexpr std::string_view prefix = "HALDEN_";
    // The prefix alone is refused as well: a name needs at least one character after "HALDEN_".
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return false;
    for (char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

} // namespace

Config::Config(nlohmann::json root) : root_(std::move(root)) {
    // Set and Find start from an object, so any other root, such as a list or a number, becomes an
    // empty object.
    if (!root_.is_object()) root_ = nlohmann::json::object();
}

namespace {

// Why a settings file gave no settings; empty `problem` with `absent` means there is no file.
struct ReadOutcome {
    // Filled only when the text parsed and its top level is an object, so callers test this field
    // to tell success from failure.
    std::optional<nlohmann::json> root;
    bool absent = false;
    // A phrase without a subject: callers put "the settings file <path>" or "the settings text"
    // before it. It is filled for an absent file too, because LoadRequired reports that as a
    // failure.
    std::string problem;
};

ReadOutcome ParseSettingsText(std::string_view text);

ReadOutcome ReadSettingsFile(const std::filesystem::path& file) {
    std::error_code ec;
    auto status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status)) return {.absent = true, .problem = "does not exist"};
    if (std::filesystem::is_directory(status)) return {.problem = "is a folder, not a settings file"};
    if (!std::filesystem::is_regular_file(status)) return {.problem = "is not a regular file"};
    // Binary mode keeps the bytes as stored, so the position reported for a damaged file matches
    // the file itself.
    std::ifstream in(file, std::ios::binary);
    if (!in) return {.problem = "cannot be read"};
    std::stringstream buffer;
    buffer << in.rdbuf();
    // A read error part-way would leave a truncated text, which is not passed on to the parser.
    if (in.bad()) return {.problem = "cannot be read"};
    return ParseSettingsText(buffer.str());
}

} // namespace

namespace {

ReadOutcome ParseSettingsText(std::string_view text) {
    try {
        nlohmann::json root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
        if (!root.is_object()) return {.problem = "is not a JSON object"};
        return {.root = std::move(root)};
    } catch (const nlohmann::json::parse_error& e) {
        // Only the position: the parser's own message quotes the text around the error.
        return {.problem = fmt::format("is damaged (at byte {})", e.byte)};
    } catch (const nlohmann::json::out_of_range&) {
        // The parser throws this for a number such as 1e999, which does not fit in a double. This
        // handler and the one above must come before the general one, which is their base class
        // and would catch both.
        return {.problem = "holds a number too large to read"};
    } catch (const nlohmann::json::exception&) {
        return {.problem = "is not valid JSON"};
    }
}

} // namespace

engine::Result<Config> Config::FromText(std::string_view text) {
    ReadOutcome read = ParseSettingsText(text);
    if (!read.root) return engine::Result<Config>::Failure("the settings text " + read.problem);
    return Config(std::move(*read.root));
}

Config Config::Load(const std::filesystem::path& file) {
    ReadOutcome read = ReadSettingsFile(file);
    // A missing file is a normal first start and gets a plain log line; any other problem is
    // logged as an error. Both end in an empty Config, so the getters return their fallbacks.
    if (read.absent) {
        engine::Log(fmt::format("Config: no settings file at {}; using the defaults", file.string()));
        return Config();
    }
    if (!read.root) {
        engine::LogError(fmt::format("Config: the settings file {} {}; using the defaults", file.string(), read.problem));
        return Config();
    }
    engine::Log(fmt::format("Config: settings read from {}", file.string()));
    return Config(std::move(*read.root));
}

engine::Result<Config> Config::LoadRequired(const std::filesystem::path& file) {
    ReadOutcome read = ReadSettingsFile(file);
    // Absence is not singled out here: a missing file has no root either, so it fails with "does
    // not exist".
    if (!read.root) {
        std::string message = fmt::format("the settings file {} {}", file.string(), read.problem);
        engine::LogError("Config: " + message);
        return engine::Result<Config>::Failure(std::move(message));
    }
    engine::Log(fmt::format("Config: settings read from {}", file.string()));
    return Config(std::move(*read.root));
}

Config& Config::Instance() {
    static Config instance;
    return instance;
}

void Config::SetInstance(Config config) { Instance() = std::move(config); }

// Returns a pointer into root_, which a later Set or Unset may invalidate. A step through
// something that is not an object, such as "a.b" when "a" is 5, counts as missing and gives no
// warning.
const nlohmann::json* Config::Find(std::string_view path) const {
    const nlohmann::json* node = &root_;
    for (std::string_view part : SplitPath(path)) {
        if (!node->is_object()) return nullptr;
        auto it = node->find(part);
        if (it == node->end()) return nullptr;
        node = &*it;
    }
    return node;
}

void Config::WarnWrongType(std::string_view path, std::string_view expected) const {
    // Remembers paths, not types: a path asked for first as a number and then as a text is logged
    // once. warnedPaths_ is mutable because the const getters record here.
    if (warnedPaths_.find(path) != warnedPaths_.end()) return;
    warnedPaths_.emplace(path);
    engine::LogWarning(fmt::format("Config: setting \"{}\" is not {}; using its default", path, expected));
}

bool Config::Has(std::string_view path) const {
    const nlohmann::json* node = Find(path);
    return node && !node->is_null();
}

std::optional<nlohmann::json> Config::Get(std::string_view path) const {
    const nlohmann::json* node = Find(path);
    if (!node || node->is_null()) return std::nullopt;
    return *node;
}

std::string Config::GetString(std::string_view path, std::string_view fallback) const {
    const nlohmann::json* node = Find(path);
    if (!node || node->is_null()) return std::string(fallback);
    if (!node->is_string()) {
        WarnWrongType(path, "a text");
        return std::string(fallback);
    }
    return node->get<std::string>();
}

int Config::GetInt(std::string_view path, int fallback) const {
    const nlohmann::json* node = Find(path);
    if (!node || node->is_null()) return fallback;
    // The parser stores non-negative whole numbers as unsigned and negative ones as signed, so
    // each kind has its own range check. 3000000000 exceeds the int maximum and falls through to
    // the warning, as does 1.0, which is stored as a floating-point number.
    if (node->is_number_integer()) {
        if (node->is_number_unsigned()) {
            auto v = node->get<uint64_t>();
            if (v <= static_cast<uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(v);
        } else {
            auto v = node->get<int64_t>();
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) return static_cast<int>(v);
        }
    }
    WarnWrongType(path, "a 32-bit whole number");
    return fallback;
}

bool Config::GetBool(std::string_view path, bool fallback) const {
    const nlohmann::json* node = Find(path);
    if (!node || node->is_null()) return fallback;
    if (!node->is_boolean()) {
        WarnWrongType(path, "true or false");
        return fallback;
    }
    return node->get<bool>();
}

double Config::GetDouble(std::string_view path, double fallback) const {
    const nlohmann::json* node = Find(path);
    if (!node || node->is_null()) return fallback;
    // Whole numbers are accepted too: 3 reads as 3.0.
    if (!node->is_number()) {
        WarnWrongType(path, "a number");
        return fallback;
    }
    return node->get<double>();
}

std::vector<std::string> Config::GetStringList(std::string_view path, std::vector<std::string> fallback) const {
    const nlohmann::json* node = Find(path);
    if (!node || node->is_null()) return fallback;
    bool ok = node->is_array();
    if (ok)
        for (const auto& item : *node) ok = ok && item.is_string();
    if (!ok) {
        WarnWrongType(path, "a list of texts");
        return fallback;
    }
    return node->get<std::vector<std::string>>();
}

void Config::Set(std::string_view path, nlohmann::json value) {
    nlohmann::json* node = &root_;
    for (std::string_view part : SplitPath(path)) {
        if (!node->is_object()) *node = nlohmann::json::object();
        // operator[] adds a missing key as null, which the next turn makes an object. With
        // {"mail": 5}, setting "mail.host" first replaces the 5 by {} and then adds "host".
        node = &(*node)[std::string(part)];
    }
    *node = std::move(value);
    // Lets a new value of the wrong type at this path be logged again.
    warnedPaths_.erase(std::string(path));
}

void Config::Unset(std::string_view path) {
    std::vector<std::string_view> parts = SplitPath(path);
    nlohmann::json* node = &root_;
    // Walks to the parent of the last part and creates nothing. If the way is missing there is
    // nothing to remove; a parent left empty stays in the tree.
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        if (!node->is_object()) return;
        auto it = node->find(parts[i]);
        if (it == node->end()) return;
        node = &*it;
    }
    if (node->is_object()) node->erase(std::string(parts.back()));
}

std::optional<std::string> Config::Secret(std::string_view environmentVariable) {
    if (!IsSecretNameValid(environmentVariable)) {
        // NOTE: the name is shown only when it looks like a variable name: a caller that passed
        // a secret's value by mistake must not have it written to the log.
        bool printable = !environmentVariable.empty() && environmentVariable.size() <= 64;
        for (char c : environmentVariable)
            printable = printable && ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_');
        engine::LogError(fmt::format("Config: refused to read {} as a secret (secret names start with HALDEN_)",
                                     printable ? fmt::format("the environment variable \"{}\"", environmentVariable)
                                               : std::string("a malformed environment variable name")));
        return std::nullopt;
    }
    // getenv needs a null-terminated name, which a string_view does not promise, hence the copy.
    const char* value = std::getenv(std::string(environmentVariable).c_str());
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

} // namespace platform
