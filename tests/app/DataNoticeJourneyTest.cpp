// Damaged data on the device, as a student meets it at start-up: the settings file is damaged,
// its last good copy brings the student back signed in, and the start-up screen says so once,
// in calm words; a student who hides the app behind the clock sees only the clock. Also: a
// settings file named on the command line that is missing stops the start-up with exit code 2.

#include "tests/journey/Journey.h"

#include "app/AppSetup.h"
#include "app/CommandLine.h"
#include "core/Constants.h"
#include "platform/content/Content.h"
#include "platform/system/SetAsideFiles.h"

#include <fstream>

using namespace journey;

namespace {

// Fixture whose settings store keeps a last good copy of chosen keys, so a test can damage the
// file and see what comes back.
class DamagedDevice : public Device {
protected:
    // The list of set-aside files is shared by the whole process, so it is emptied before the
    // store opens and again in TearDown. A leftover entry would change the counts and show a
    // notice in another test.
    void SetUp() override {
        Device::SetUp();
        platform::SetAsideFiles::Clear();
        OpenStore();
    }
    void TearDown() override {
        platform::SetAsideFiles::Clear();
        Device::TearDown();
    }

    // The old store is dropped first. The argument of the second SetInstance is built before that
    // call runs, so without the first line two stores would have the same file open for a moment.
    void OpenStore() {
        platform::SettingsStore::SetInstance(nullptr);
        platform::SettingsStore::SetInstance(std::make_unique<platform::SqliteSettingsStore>(
            temp / "data" / "settings.db",
            platform::SqliteSettingsStore::Options{.keysWithCopy = {halden::Constants::KeyPin, halden::Constants::KeyIncognito,
                                                                    halden::KeyStorage::CURRENT_GAME_USER_S}}));
    }

    // The app is closed, the settings file damaged (its first pages overwritten), and the app
    // opens its store again as at start-up.
    void DamageTheSettingsFileAndReopen() {
        platform::SettingsStore::SetInstance(nullptr);
        // Opening for both reading and writing keeps the existing content; opening for writing
        // alone would empty the file, which is a different kind of damage.
        std::fstream out(temp / "data" / "settings.db", std::ios::binary | std::ios::in | std::ios::out);
        // The first 100 bytes, SQLite's file header, stay as they are and bytes 100 to 3099 are
        // overwritten. The file still looks like a database at its start, but its content cannot
        // be read.
        out.seekp(100);
        out << std::string(3000, 'Z');
        // Closed before the store opens again, so the overwritten bytes are in the file and not
        // still in the stream's buffer.
        out.close();
        OpenStore();
    }
};

} // namespace

TEST_F(DamagedDevice, TheLastGoodCopyBringsTheStudentBackAndTheStartUpScreenSaysSoOnce) {
    ASSERT_NO_FATAL_FAILURE(SignUpEarlier("Lucía"));
    DamageTheSettingsFileAndReopen();
    ASSERT_EQ(platform::SetAsideFiles::Untold().size(), 1u);

    StartApp(halden::scenes::Start);
    ASSERT_NO_FATAL_FAILURE(WaitForTheSignIn());
    EXPECT_EQ(halden::CurrentUserData::CurrentGameUser()->userName, "Lucía") << "signed in from the restored copy";
    ASSERT_TRUE(StepUntil([] { return Shown("Canvas/PanelDataNotice/Card/Understood"); }));
    EXPECT_EQ(TextOf("Canvas/PanelDataNotice/Card/Title"), platform::Content::Text("storage.setAside.restored.title"));
    Tap("Canvas/PanelDataNotice/Card/Understood");
    app->Step();
    EXPECT_FALSE(Shown("Canvas/PanelDataNotice"));
    // Tapping Understood is what marks the file as told; the second start below relies on this
    // list being empty.
    EXPECT_TRUE(platform::SetAsideFiles::Untold().empty());

    StartApp(halden::scenes::Start);
    ASSERT_NO_FATAL_FAILURE(WaitForTheSignIn());
    EXPECT_FALSE(Shown("Canvas/PanelDataNotice")) << "told once";
}

TEST_F(DamagedDevice, WithoutACopyTheNoticeSaysTheDataWasSetAsideAndTheAppStartsAsNew) {
    ASSERT_NO_FATAL_FAILURE(SignUpEarlier("Lucía"));
    // The copy has to go before the damage, because the reopening inside the next call would
    // otherwise restore from it.
    std::filesystem::remove(temp / "data" / "settings.db.lastgood");
    DamageTheSettingsFileAndReopen();
    StartApp(halden::scenes::Start);
    ASSERT_TRUE(StepUntil([] { return Shown("Canvas/PanelDataNotice/Card/Understood"); }));
    EXPECT_EQ(TextOf("Canvas/PanelDataNotice/Card/Title"), platform::Content::Text("storage.setAside.lost.title"));
    Tap("Canvas/PanelDataNotice/Card/Understood");
    // With no student to sign in, the app must offer to create an account, as on a new device.
    ASSERT_TRUE(StepUntil([] { return Shown("Canvas/PanelSignUp/CreateAccount"); }));
}

TEST_F(DamagedDevice, DisguisedAsTheClockTheAppStaysTheClockAndTellsNothing) {
    ASSERT_NO_FATAL_FAILURE(SignUpEarlier("Lucía"));
    ASSERT_TRUE(platform::SettingsStore::Instance().SetString(halden::Constants::KeyPin, "a-stored-pin-hash").Ok());
    ASSERT_TRUE(platform::SettingsStore::Instance().SetInt(halden::Constants::KeyIncognito, 1).Ok());
    DamageTheSettingsFileAndReopen();
    // Read straight from the reopened store, before the app starts. If the flag had not come back,
    // the app would open undisguised and the checks below would fail for a less obvious reason.
    EXPECT_EQ(platform::SettingsStore::Instance().GetInt(halden::Constants::KeyIncognito), 1) << "incognito came back";

    StartApp(halden::scenes::Start);
    // Collected on every poll and not just at the end, so a notice that flashes up for a single
    // step on the way to the clock is caught too.
    bool noticeSeen = false;
    ASSERT_TRUE(StepUntil([&] {
        noticeSeen = noticeSeen || Shown("Canvas/PanelDataNotice");
        return engine::SceneManager::ActiveSceneName() == halden::scenes::Clock;
    }));
    // Another 30 steps on the clock, in case the notice comes late.
    for (int i = 0; i < 30; ++i) {
        app->Step();
        noticeSeen = noticeSeen || Shown("Canvas/PanelDataNotice");
    }
    EXPECT_FALSE(noticeSeen);
    EXPECT_EQ(platform::SetAsideFiles::Untold().size(), 1u) << "kept for a start that is not disguised";
}

TEST(AppSetup, ASettingsFileNamedOnTheCommandLineMustExistAndBeRead) {
    testsupport::TempFolder temp;
    // The missing file has to come first, since the second round creates it. In that round 1e999
    // is beyond the range of a double, so the file exists but is refused. The cast gives both list
    // entries the same type, which the range-for needs.
    for (const char* content : {static_cast<const char*>(nullptr), "{\"mail\":{\"port\":1e999}}"}) {
        halden::AppOptions options;
        options.dataDir = (temp / "data").string();
        options.configFile = (temp / "typo.json").string();
        if (content) std::ofstream(temp / "typo.json") << content;
        std::string error;
        EXPECT_EQ(halden::SetUpPlatform(options, &error), 2);
        // The message must name the full path, so a mistyped file name can be recognised.
        EXPECT_NE(error.find((temp / "typo.json").string()), std::string::npos) << error;
        EXPECT_NE(error.find(content ? "number too large" : "does not exist"), std::string::npos) << error;
    }
}
