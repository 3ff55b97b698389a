/*
 * Settles the data folder, the config folder and the settings file once, in the constructor:
 * command-line options come first, then the XDG variables, then the home folder. ParseCommandLine
 * fills the Options the constructor takes, and SetInstance installs the result for the process.
 * Building the object creates nothing on disk; EnsureDataFolder does that for the data folder, and
 * EnsurePrivateFolder for a folder the caller names.
 */
#include "platform/system/AppFolders.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    fs::path p(value);
    if (!p.is_absolute()) return std::nullopt;
    return p;
}

fs::path HomeFolder() {
    if (auto home = AbsoluteFromEnvironment("HOME")) return *home;
    // sysconf returns -1 when the system states no limit, hence the fixed size as a fallback.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r returns 0 with `found` null when the user has no entry, so both are checked.
    // pw_dir points into `buffer`; the returned path takes its own copy.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        *found->pw_dir)
        return fs::path(found->pw_dir);
    engine::LogWarning("AppFolders: no home folder is known; using the current folder");
    return fs::current_path();
}

} // namespace

AppFolders::AppFolders(Options options) {
    if (options.dataDir) {
        dataFolder_ = fs::absolute(*options.dataDir);
    } else if (auto xdg = AbsoluteFromEnvironment("XDG_DATA_HOME")) {
        dataFolder_ = *xdg / "halden";
    } else {
        dataFolder_ = HomeFolder() / ".local" / "share" / "halden";
    }
    if (auto xdg = AbsoluteFromEnvironment("XDG_CONFIG_HOME")) {
        configFolder_ = *xdg / "halden";
    } else {
        configFolder_ = HomeFolder() / ".config" / "halden";
    }
    // --config moves the settings file but leaves configFolder_ as it is. A relative name is made
    // absolute here, so a later change of the current folder does not affect it.
    configFile_ = options.configFile ? fs::absolute(*options.configFile) : configFolder_ / "halden.json";
}

AppFolders::Options AppFolders::ParseCommandLine(std::span<const std::string_view> arguments) {
    Options options;
    // Matches both spellings: "--config=a.json" yields "a.json", while "--config" yields the next
    // argument and advances `i`, so the loop does not read that value as a flag.
    auto take = [&](size_t& i, std::string_view flag) -> std::optional<std::string_view> {
        std::string_view arg = arguments[i];
        if (arg.size() > flag.size() && arg.substr(0, flag.size()) == flag && arg[flag.size()] == '=')
            return arg.substr(flag.size() + 1);
        if (arg != flag) return std::nullopt;
        if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
            engine::LogWarning(fmt::format("AppFolders: {} needs a value; ignored", flag));
            return std::nullopt;
        }
        return arguments[++i];
    };
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (auto v = take(i, "--data-dir")) {
            // "--data-dir=" yields an empty value, which leaves the option as it was. When the
            // flag is repeated, the last non-empty value wins.
            if (!v->empty()) options.dataDir = fs::path(*v);
        } else if (auto c = take(i, "--config")) {
            if (!c->empty()) options.configFile = fs::path(*c);
        }
    }
    return options;
}

AppFolders& AppFolders::Instance() {
    static AppFolders instance;
    return instance;
}

// Assigns into the same static object, so references obtained earlier from Instance() see the new
// folders.
void AppFolders::SetInstance(AppFolders folders) { Instance() = std::move(folders); }

engine::Result<void> AppFolders::EnsurePrivateFolder(const fs::path& folder) {
    // Ends the recursion for a relative path: the parent of "a" is the empty path.
    if (folder.empty()) return engine::Result<void>::Success();
    struct stat info{};
    if (::stat(folder.c_str(), &info) != 0) {
        // The parent of "/" is "/" itself, so this comparison stops the climb at the root.
        if (auto parent = folder.parent_path(); parent != folder)
            if (auto made = EnsurePrivateFolder(parent); !made) return made;
        // EEXIST is accepted because another process may create the folder between the stat and
        // the mkdir; the second stat then shows what is really there.
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return engine::Result<void>::Failure(std::strerror(errno));
        if (::stat(folder.c_str(), &info) != 0) return engine::Result<void>::Failure(std::strerror(errno));
    }
    if (!S_ISDIR(info.st_mode)) return engine::Result<void>::Failure(folder.string() + " is not a folder");
    // Only the owner's folder is changed, and a failed chmod does not fail the call.
    if ((info.st_mode & 0777) != 0700 && info.st_uid == ::getuid()) (void)::chmod(folder.c_str(), 0700);
    return engine::Result<void>::Success();
}

engine::Result<fs::path> AppFolders::EnsureDataFolder() const {
    std::error_code ec;
    fs::path parent = dataFolder_.parent_path();
    // The parents get the usual permissions, as folders such as ~/.local/share serve other
    // programs too; only the last folder is made with 0700.
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (ec) {
        engine::LogError(fmt::format("AppFolders: cannot create {}: {}", parent.string(), ec.message()));
        return engine::Result<fs::path>::Failure(ec.message());
    }
    if (mkdir(dataFolder_.c_str(), 0700) != 0 && errno != EEXIST) {
        // The text is taken before logging, since later calls may change errno.
        std::string reason = std::strerror(errno);
        engine::LogError(fmt::format("AppFolders: cannot create the data folder {}: {}", dataFolder_.string(), reason));
        return engine::Result<fs::path>::Failure(reason);
    }
    struct stat info{};
    if (stat(dataFolder_.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        engine::LogError(fmt::format("AppFolders: the data folder {} is not a folder", dataFolder_.string()));
        return engine::Result<fs::path>::Failure("not a folder");
    }
    if ((info.st_mode & 0777) != 0700 && info.st_uid == getuid()) {
        if (chmod(dataFolder_.c_str(), 0700) == 0)
            engine::Log(fmt::format("AppFolders: the data folder {} is now private (mode 0700)", dataFolder_.string()));
    }
    return dataFolder_;
}

} // namespace platform
