#include "app/AppSetup.h"

#include "accounts/DataSystem.h"
#include "core/AppFlags.h"
#include "core/Constants.h"
#include "core/DataSaver.h"
#include "core/KeyStorage.h"
#include "platform/cloud/EmbeddedCloudDatabase.h"
#include "engine/core/Log.h"
#include "platform/system/AppFolders.h"
#include "platform/system/Config.h"
#include "platform/text/Culture.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/SqliteSettingsStore.h"

namespace halden {

int SetUpPlatform(const AppOptions& options, std::string* error) {
    AppFlags::DevelopmentBuild() = options.dev;
    platform::AppFolders::Options folderOptions;
    if (!options.dataDir.empty()) folderOptions.dataDir = options.dataDir;
    if (!options.configFile.empty()) folderOptions.configFile = options.configFile;
    platform::AppFolders::SetInstance(platform::AppFolders(folderOptions));
    const auto& folders = platform::AppFolders::Instance();

    auto data = folders.EnsureDataFolder();
    if (!data.Ok()) {
        *error = "cannot create the data folder " + folders.DataFolder().string() + ": " + data.ErrorText();
        return 1;
    }
    engine::AddLogFile(folders.DataFile("halden.log").string());
    engine::Log("Data folder: " + folders.DataFolder().string());

    // Only the default location may be absent: a file the operator named must be there and read.
    if (options.configFile.empty()) {
        platform::Config::SetInstance(platform::Config::Load(folders.ConfigFile()));
    } else {
        auto config = platform::Config::LoadRequired(folders.ConfigFile());
        if (!config) {
            *error = config.ErrorText();
            return 2;
        }
        platform::Config::SetInstance(std::move(config.Value()));
    }
    platform::Culture::ApplySettings(platform::Config::Instance());
    platform::SqliteSettingsStore::Options storeOptions{.keysWithCopy = {Constants::KeyPin, Constants::KeyIncognito,
                                                                          KeyStorage::CURRENT_GAME_USER_S,
                                                                          DataSaver::NotesKey, DataSaver::Numbers}};
    platform::SettingsStore::SetInstance(
        std::make_unique<platform::SqliteSettingsStore>(folders.DataFile("settings.db"), std::move(storeOptions)));
    // The cloud database is opened here, before the accounts use it, so that a damaged file is
    // set aside (and told on the start-up screen) like the settings store's. With cloud.url the
    // records live on the Halden cloud service instead (DataSystem::Install connects to it).
    if (!platform::CloudDatabase::Instance() && platform::Config::Instance().GetString("cloud.url", "").empty()) {
        auto db = platform::EmbeddedCloudDatabase::Open({.file = folders.DataFile("cloud.db")});
        if (db.Ok()) platform::CloudDatabase::SetInstance(db.Value());
        else engine::LogError("The cloud database could not be opened: " + db.ErrorText());
    }
    DataSystem::Install();
    return 0;
}

} // namespace halden
