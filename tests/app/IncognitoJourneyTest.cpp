// A student hides the app behind the clock and comes back in with the PIN, through the real
// scenes: create a PIN from the menu, switch incognito on, start the app again on the same data,
// land on the clock, a wrong PIN is refused, the right one opens the menu, incognito is off again.
// A student who signed up comes back from the clock to a menu that knows them.

#include <thread>
#include "accounts/DataSystem.h"
#include "accounts/PinProtection.h"
#include "app/Theme.h"
#include "app/SceneList.h"
#include "app/scenes/SceneNames.h"
#include "core/Constants.h"
#include "core/SavedWhileAppOpen.h"
#include "engine/core/RectTransform.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "platform/cloud/CloudDatabase.h"
#include "platform/cloud/EmbeddedCloudDatabase.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "shell/SceneLoader.h"
#include "tests/app/AppJourney.h"
#include "tests/platform/TestSupport.h"

#include <gtest/gtest.h>

using namespace halden;
using engine::Object;

namespace {

// A new run of the app: the run's static state starts over, the stored data stays.
std::unique_ptr<engine::testing::Harness> StartApp(const char* firstScene) {
    SavedWhileAppOpen::ShowCoverPanels() = true;
    SceneLoader::nameLastScene().clear();
    auto list = AppSceneList();
    int index = 0;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].name == firstScene) index = int(i);
    return std::make_unique<engine::testing::Harness>(std::move(list), index);
}

void Press(const char* path) {
    Object* o = Object::FindByName(path);
    ASSERT_NE(o, nullptr) << path;
    auto* b = o->GetComponent<engine::Button>();
    ASSERT_NE(b, nullptr) << path;
    ASSERT_TRUE(b->IsInteractable()) << path;
    b->Press();
}

void Type(const char* path, const std::string& text) {
    Object* o = Object::FindByName(path);
    ASSERT_NE(o, nullptr) << path;
    o->GetComponent<engine::InputField>()->SetText(text);
}

} // namespace

TEST(IncognitoJourney, PinIncognitoRestartClockAndBack) {
    testsupport::TempFolder folder;
    platform::SettingsStore::SetInstance(std::make_unique<platform::SqliteSettingsStore>(folder / "settings.db"));
    auto& store = platform::SettingsStore::Instance();

    {
        auto app = StartApp(scenes::Menu);
        app->Step(3);
        ASSERT_EQ(engine::SceneManager::ActiveSceneName(), scenes::Menu);
        Press("Canvas/Portada/Close");
        Press("Canvas/Ayuda/Close");
        Press("Canvas/Incognito");  // no PIN yet: to the PIN creator
        app->RunFor(1.5f);
        ASSERT_EQ(engine::SceneManager::ActiveSceneName(), scenes::CreatePin);

        Type("Canvas/Creator/Pin", "2580");
        Press("Canvas/Creator/Submit");
        Type("Canvas/Creator/Pin", "2580");
        Press("Canvas/Creator/Submit");
        // The PIN is hashed in the background; the popup follows.
        for (int i = 0; i < 4000 && !Object::FindByName("Canvas/Popup/Card/Accept"); ++i) {
            app->Step();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        app->Step();
        Press("Canvas/Popup/Card/Accept");
        ASSERT_NE(Object::FindByName("Canvas/IncognitoExplanation"), nullptr);
        EXPECT_TRUE(store.GetString(Constants::KeyPin).starts_with("$argon2id$"));
        Press("Canvas/IncognitoExplanation/ToMenu");
        app->RunFor(1.5f);
        ASSERT_EQ(engine::SceneManager::ActiveSceneName(), scenes::Menu);
        EXPECT_EQ(Object::FindByName("Canvas/Portada"), nullptr) << "the cover shows once per run";

        Press("Canvas/Incognito");
        EXPECT_EQ(store.GetInt(Constants::KeyIncognito), 1);
        EXPECT_NE(Object::FindByName("Canvas/IncognitoOn"), nullptr);
    }

    {
        auto app = StartApp(scenes::Start);
        app->Step(4);
        ASSERT_EQ(engine::SceneManager::ActiveSceneName(), scenes::Clock) << "the app opens as the clock";
        Press("Canvas/Face");
        Type("Canvas/PinEntry/Card/Pin", "1111");
        Press("Canvas/PinEntry/Card/Open");
        // The PIN is checked in the background: the answer comes a few frames later.
        auto stepUntil = [&](auto done) {
            for (int i = 0; i < 4000 && !done(); ++i) {
                app->Step();
                std::this_thread::sleep_for(std::chrono::microseconds(500));
            }
            return done();
        };
        EXPECT_TRUE(stepUntil([] { return Object::FindByName("Canvas/PinEntry/Card/Refused") != nullptr; }));
        app->Step(3);
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), scenes::Clock);
        Type("Canvas/PinEntry/Card/Pin", "2580");
        Press("Canvas/PinEntry/Card/Open");
        ASSERT_TRUE(stepUntil([] { return engine::SceneManager::ActiveSceneName() == scenes::Menu; }));
        app->Step(2);  // the menu's first frames
        EXPECT_EQ(store.GetInt(Constants::KeyIncognito, -1), 0) << "the menu switches incognito off";
    }
}

// The app opens straight into the clock, before the start-up screen signs anyone in: behind the
// PIN the menu still greets the student by name and reads their progress.
class IncognitoAfterSignUp : public journey::SignedUpDevice {
protected:
    void HideTheApp() {
        auto& store = platform::SettingsStore::Instance();
        ASSERT_TRUE(store.SetString(Constants::KeyPin, PinProtection::Protect("2580")).Ok());
        ASSERT_TRUE(store.SetInt(Constants::KeyIncognito, 1).Ok());
    }
};

TEST_F(IncognitoAfterSignUp, TheMenuBehindThePinGreetsTheStudentAndReadsTheirProgress) {
    SignUpEarlier("Lucía");
    HideTheApp();

    StartApp(scenes::Start);
    ASSERT_TRUE(StepUntil([] { return engine::SceneManager::ActiveSceneName() == scenes::Clock; }));
    ASSERT_TRUE(StepUntil([] { return CurrentUserData::CurrentGameUser() != nullptr; })) << "signed in behind the clock";
    Tap("Canvas/Face");
    journey::Find<engine::InputField>("Canvas/PinEntry/Card/Pin")->SetText("2580");
    Tap("Canvas/PinEntry/Card/Open");
    ASSERT_TRUE(StepUntil([] { return engine::SceneManager::ActiveSceneName() == scenes::Menu; }));
    app->RunFor(0.5f);
    EXPECT_EQ(journey::TextOf("Canvas/Home/Greeting"), "Hola, Lucía");
    EXPECT_FALSE(app->Log().Contains("no student is signed in")) << "the progress bars found the student";
}

TEST_F(IncognitoAfterSignUp, NothingOfHaldensColoursOrLogoShowsWhileTheAppOpensAsTheClock) {
    SignUpEarlier("Lucía");
    HideTheApp();
    StartApp(scenes::Start);
    auto disguised = [](const char* scene) {
        Object* canvas = Object::FindByName("Canvas");
        ASSERT_NE(canvas, nullptr) << scene;
        EXPECT_EQ(canvas->Find("Fade")->GetComponent<engine::Image>()->color, theme::disguise) << scene;
        EXPECT_EQ(canvas->Find("Loading")->GetComponent<engine::Image>()->color, theme::disguise) << scene;
        EXPECT_FALSE(canvas->Find("Loading/Spinner")->ActiveSelf()) << scene << " shows the logo";
    };
    disguised(scenes::Start);
    ASSERT_TRUE(StepUntil([] { return engine::SceneManager::ActiveSceneName() == scenes::Clock; }));
    disguised(scenes::Clock);

    // The widest times stay between the hour marks at three and nine o'clock.
    auto* time = journey::Find<engine::Text>("Canvas/Face/Time");
    ASSERT_NE(time, nullptr);
    time->text = "10:58 PM";
    EXPECT_LE(time->preferredWidth(), 0.68f * journey::Find<engine::Image>("Canvas/Face")->GetRectTransform()->rect().width);
}
