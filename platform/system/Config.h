#pragma once
// Config: the app's settings file, halden.json in the config folder (AppFolders), or the file
// given with --config. It is plain JSON (comments allowed) read once at start-up; values are
// looked up by dotted paths ("mail.host" is {"mail": {"host": ...}}).
//
// Settings defined so far (other services add theirs here, with their default):
//
// | path                | type   | default    | meaning                                              |
// |---------------------|--------|------------|------------------------------------------------------|
// | locale              | string | "es-CO"    | device culture: "es-CO", "es-ES", "en-US", "it-IT"   |
// | network.force       | string | unset      | "none", "carrier" or "lan": report that network state|
// |                     |        |            | instead of the real one (HALDEN_NETWORK overrides it)|
// | urlOpener.command   | string | "xdg-open" | program that opens addresses; it gets the address as |
// |                     |        |            | its only argument, without a shell                   |
// | push.registration   | string | unset      | push-messaging registration (project id); unset means|
// |                     |        |            | the service answers with the stub token              |
//
// Secrets (passwords, client secrets, tokens) are never in this file: they come from
// environment variables through Secret(), and their values are never logged.
//
// Contract:
// - Load() never fails: a missing file means defaults; a damaged one (not JSON, a number out of
//   range, a folder in its place...) is logged once and the defaults are used. That is for the
//   default location. LoadRequired() is for a file the operator named: missing or damaged, it
//   fails with a message that says which and why.
// - A getter returns its default when the path is missing or holds another type (logged once
//   per path, so a typo in the file shows up in the log without flooding it).
// - Instance() is the process-wide configuration, set at start-up; main thread only.

#include "engine/core/Result.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Config {
public:
    Config() = default;
    explicit Config(nlohmann::json root);

    static Config Load(const std::filesystem::path& file);
    static engine::Result<Config> LoadRequired(const std::filesystem::path& file);
    // The settings in a text (what Load reads from its file); a failure says why, never quoting it.
    static engine::Result<Config> FromText(std::string_view text);

    static Config& Instance();
    static void SetInstance(Config config);

    bool Has(std::string_view path) const;
    std::string GetString(std::string_view path, std::string_view fallback) const;
    int GetInt(std::string_view path, int fallback) const;
    bool GetBool(std::string_view path, bool fallback) const;
    double GetDouble(std::string_view path, double fallback) const;
    std::vector<std::string> GetStringList(std::string_view path, std::vector<std::string> fallback = {}) const;
    // The raw JSON at a path, or nullopt.
    std::optional<nlohmann::json> Get(std::string_view path) const;

    // Sets a value, creating the objects on the way (a value on the way is replaced by an
    // object). For tests and command-line overrides.
    void Set(std::string_view path, nlohmann::json value);
    void Unset(std::string_view path);

    // The value of an environment variable named HALDEN_<NAME> (upper-case letters, digits and
    // underscores), or nullopt when it is unset or empty. Any other name is refused and logged:
    // the settings file cannot point the app at arbitrary variables of the environment.
    static std::optional<std::string> Secret(std::string_view environmentVariable);

    const nlohmann::json& Root() const { return root_; }

private:
    const nlohmann::json* Find(std::string_view path) const;
    void WarnWrongType(std::string_view path, std::string_view expected) const;

    nlohmann::json root_ = nlohmann::json::object();
    mutable std::set<std::string, std::less<>> warnedPaths_;
};

} // namespace platform
