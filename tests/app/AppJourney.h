#pragma once
// Shared pieces of the journeys through the app's real scenes: a device with a signed-up
// student (a settings file and an embedded cloud database in a temporary folder), a new run of
// the app on it, real taps through the automation driver, and small look-ups.

#include "accounts/DataSystem.h"
#include "app/Driver.h"
#include "app/SceneList.h"
#include "app/scenes/SceneNames.h"
#include "core/CurrentUserData.h"
#include "core/GameUser.h"
#include "core/KeyMemory.h"
#include "core/KeyStorage.h"
#include "core/SavedWhileAppOpen.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "platform/system/AppFolders.h"
#include "platform/cloud/CloudDatabase.h"
#include "platform/system/Config.h"
#include "platform/cloud/EmbeddedCloudDatabase.h"
#include "platform/notifications/PushMessaging.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "shell/SceneLoader.h"
#include "tests/platform/TestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace journey {

using engine::Object;

// Object::FindByName finds only objects that are shown.
inline bool Shown(const char* path) { return Object::FindByName(path) != nullptr; }

template <class T>
T* Find(const char* path) {
    Object* o = Object::FindByName(path);
    EXPECT_NE(o, nullptr) << path << " is not shown";
    T* c = o ? o->GetComponent<T>() : nullptr;
    EXPECT_TRUE(!o || c) << path << " has no " << typeid(T).name();
    return c;
}

inline std::string TextOf(const char* path) {
    auto* t = Find<engine::Text>(path);
    return t ? t->text : std::string("<missing>");
}

// The student's device: its data folder, settings file and cloud database, the network on, and
// one student who signed up on it earlier.
class SignedUpDevice : public ::testing::Test {
protected:
    static constexpr const char* kEmail = "lucia.gomez@halden.test";

    void SetUp() override {
        ::unsetenv("HALDEN_NETWORK");
        platform::Config::Instance().Set("network.force", "lan");
        platform::AppFolders::SetInstance(platform::AppFolders({.dataDir = temp / "data"}));
        platform::SettingsStore::SetInstance(std::make_unique<platform::SqliteSettingsStore>(temp / "data" / "settings.db"));
        auto opened = platform::EmbeddedCloudDatabase::Open({.file = temp / "data" / "cloud.db"});
        ASSERT_TRUE(opened.Ok()) << opened.ErrorText();
        cloud = opened.Value();
        platform::CloudDatabase::SetInstance(cloud);
        platform::PushMessaging::SetInstance(std::make_unique<platform::PushMessaging>());
        halden::DataSystem::Install();
    }

    void TearDown() override {
        driver.reset();
        app.reset();
        platform::Config::Instance().Unset("network.force");
        halden::DataSystem::ResetForTesting();
        halden::CurrentUserData::ResetForTesting();
        platform::CloudDatabase::SetInstance(nullptr);
        cloud.reset();
    }

    // The record of a student who signed up earlier, in the cloud and as the device's signed-in
    // student.
    void SignUpEarlier(const std::string& name) {
        auto user = halden::GameUser::Create();
        user->userName = name;
        user->userEmail = kEmail;
        user->userId = halden::GameUser::CreateId(kEmail, "Xy12", "Ts");
        user->dateLogin = "data";
        auto written = testsupport::Await(cloud->Root().Child("game_users").Child(user->userId).SetRawJsonValueAsync(user->ToJson()));
        ASSERT_TRUE(written.Ok()) << written.ErrorText();
        ASSERT_TRUE(platform::SettingsStore::Instance().SetString(halden::KeyStorage::CURRENT_GAME_USER_S, user->ToJson()).Ok());
    }

    // A new run of the app on this device, from `firstScene`: the run's memory starts over, the
    // stored data stays.
    void StartApp(const char* firstScene) {
        driver.reset();
        app.reset();
        halden::SavedWhileAppOpen::ShowCoverPanels() = true;
        halden::SceneLoader::nameLastScene().clear();
        halden::CurrentUserData::ResetForTesting();
        halden::KeyMemory::Clear();
        auto list = halden::AppSceneList();
        int index = 0;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].name == firstScene) index = int(i);
        app = std::make_unique<engine::testing::Harness>(std::move(list), index);
        driver = std::make_unique<halden::Driver>([this] {
            app->Step();
            return 1.0f / 60.0f;
        });
    }

    // Frames, with a little real time for the cloud's worker, until `done` holds.
    template <class Predicate>
    bool StepUntil(Predicate done, std::chrono::milliseconds deadline = testsupport::kDeadline) {
        const auto until = std::chrono::steady_clock::now() + deadline;
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            app->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // A driver command (a real tap goes through the event system, as a finger would); its answer.
    nlohmann::json Do(const std::string& command) { return nlohmann::json::parse(driver->Execute(command)); }
    void Tap(const std::string& path) {
        nlohmann::json answer = Do("tap " + path);
        ASSERT_TRUE(answer["ok"].get<bool>()) << path << ": " << answer.dump();
    }

    // The start-up screen shows the signed-in card at once and signs the student in behind it,
    // after a look at the cloud.
    void WaitForTheSignIn() {
        ASSERT_TRUE(StepUntil([] { return Shown("Canvas/PanelLogged/Card/Enter"); }));
        ASSERT_TRUE(StepUntil([] { return halden::CurrentUserData::CurrentGameUser() != nullptr; }));
    }

    // From the start-up screen, signed in without asking, into the menu past its cover and help.
    void EnterTheMenu() {
        ASSERT_NO_FATAL_FAILURE(WaitForTheSignIn());
        Tap("Canvas/PanelLogged/Card/Enter");
        ASSERT_TRUE(StepUntil([] { return engine::SceneManager::ActiveSceneName() == halden::scenes::Menu; }));
        ASSERT_TRUE(StepUntil([] { return Shown("Canvas/Portada/Close"); }));
        Tap("Canvas/Portada/Close");
        Tap("Canvas/Ayuda/Close");
    }

    testsupport::TempFolder temp;
    std::shared_ptr<platform::EmbeddedCloudDatabase> cloud;
    std::unique_ptr<engine::testing::Harness> app;
    std::unique_ptr<halden::Driver> driver;
};

} // namespace journey
