#pragma once
// AppFolders: where the app keeps its files, following the desktop conventions.
//
// - Data folder (settings, cloud data, events.json, userImage.png): --data-dir DIR, else
//   $XDG_DATA_HOME/halden, else ~/.local/share/halden. Created on demand with mode 0700 (it
//   holds password hashes and the PIN); an existing one is tightened to 0700.
// - Config folder: $XDG_CONFIG_HOME/halden, else ~/.config/halden. The settings file is
//   --config FILE, else halden.json in the config folder. Nothing here writes into it.
//
// XDG variables that are empty or relative are ignored, as the convention asks. The home folder
// is $HOME, else the account's entry in the user database.
//
// Instance() is the process-wide value the app sets at start-up (tests point it at temporary
// folders); main thread only.

#include "engine/core/Result.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

class AppFolders {
public:
    struct Options {
        std::optional<std::filesystem::path> dataDir;    // --data-dir
        std::optional<std::filesystem::path> configFile; // --config
    };

    AppFolders() : AppFolders(Options{}) {}
    explicit AppFolders(Options options);

    // Reads --data-dir DIR / --data-dir=DIR and --config FILE / --config=FILE; other arguments
    // are left for the app. A flag without its value is logged and ignored.
    static Options ParseCommandLine(std::span<const std::string_view> arguments);

    static AppFolders& Instance();
    static void SetInstance(AppFolders folders);

    const std::filesystem::path& DataFolder() const { return dataFolder_; }
    const std::filesystem::path& ConfigFolder() const { return configFolder_; }
    const std::filesystem::path& ConfigFile() const { return configFile_; }
    // A file name inside the data folder.
    std::filesystem::path DataFile(std::string_view name) const { return dataFolder_ / name; }

    // Creates the data folder (and its parents) if needed, with mode 0700; logged on failure.
    // Creates `folder` and any missing folders above it with mode 0700, and makes `folder`
    // itself 0700 when it is ours: every folder the app makes for the student's data is private.
    static engine::Result<void> EnsurePrivateFolder(const std::filesystem::path& folder);
    engine::Result<std::filesystem::path> EnsureDataFolder() const;

private:
    std::filesystem::path dataFolder_;
    std::filesystem::path configFolder_;
    std::filesystem::path configFile_;
};

} // namespace platform
