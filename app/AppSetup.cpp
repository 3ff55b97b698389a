#include "app/AppSetup.h"

#include "accounts/DataSystem.h"
#include "core/AppFlags.h"
#include "engine/core/Log.h"
#include "platform/system/AppFolders.h"
#include "platform/system/Config.h"
#include "platform/text/Culture.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/SqliteSettingsStore.h"

namespace halden {

bool SetUpPlatform(const AppOptions& options, std::string* error) {
    AppFlags::DevelopmentBuild() = options.dev;
    platform::AppFolders::Options folderOptions;
    if (!options.dataDir.empty()) folderOptions.dataDir = options.dataDir;
    if (!options.configFile.empty()) folderOptions.configFile = options.configFile;
    platform::AppFolders::SetInstance(platform::AppFolders(folderOptions));
    const auto& folders = platform::AppFolders::Instance();

    auto data = folders.EnsureDataFolder();
    if (!data.Ok()) {
        *error = "cannot create the data folder " + folders.DataFolder().string() + ": " + data.ErrorText();
        return false;
    }
    engine::AddLogFile(folders.DataFile("halden.log").string());
    engine::Log("Data folder: " + folders.DataFolder().string());

    platform::Config::SetInstance(platform::Config::Load(folders.ConfigFile()));
    platform::Culture::ApplySettings(platform::Config::Instance());
    platform::SettingsStore::SetInstance(std::make_unique<platform::SqliteSettingsStore>(folders.DataFile("settings.db")));
    DataSystem::Install();
    return true;
}

} // namespace halden
