// A student hides the app behind the clock and comes back in with the PIN, through the real
// scenes: create a PIN from the menu, switch incognito on, start the app again on the same data,
// land on the clock, a wrong PIN is refused, the right one opens the menu, incognito is off again.
// A student who signed up comes back from the clock to a menu that knows them.

#include "tests/journey/Journey.h"

#include "accounts/PinChecker.h"
#include "accounts/PinProtection.h"
#include "app/Theme.h"
#include "core/Constants.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"

using namespace halden;
using engine::Object;
using journey::Shown;

class IncognitoJourney : public journey::Device {};

TEST_F(IncognitoJourney, PinIncognitoRestartClockAndBack) {
    auto& store = platform::SettingsStore::Instance();

    StartApp(scenes::Menu);
    ASSERT_NO_FATAL_FAILURE(PastTheMenuCovers());
    Tap("Canvas/Incognito");  // no PIN yet: to the PIN creator
    ASSERT_TRUE(WaitForScene(scenes::CreatePin));
    app->RunFor(1.0f);

    Type("Canvas/Creator/Pin", "2580");
    Tap("Canvas/Creator/Submit");
    Type("Canvas/Creator/Pin", "2580");
    Tap("Canvas/Creator/Submit");
    ASSERT_TRUE(WaitUntilShown("Canvas/Popup/Card/Accept"));
    Tap("Canvas/Popup/Card/Accept");
    ASSERT_TRUE(Shown("Canvas/IncognitoExplanation"));
    EXPECT_TRUE(store.GetString(Constants::KeyPin).starts_with("$argon2id$"));
    Tap("Canvas/IncognitoExplanation/ToMenu");
    ASSERT_TRUE(WaitForScene(scenes::Menu));
    app->RunFor(1.0f);
    EXPECT_FALSE(Shown("Canvas/Portada")) << "the cover shows once per run";

    Tap("Canvas/Incognito");
    EXPECT_EQ(store.GetInt(Constants::KeyIncognito), 1);
    EXPECT_TRUE(Shown("Canvas/IncognitoOn"));

    Restart();
    app->Step(4);
    ASSERT_EQ(journey::SceneName(), scenes::Clock) << "the app opens as the clock";
    auto& restarted = platform::SettingsStore::Instance();
    Tap("Canvas/Face");
    Type("Canvas/PinEntry/Card/Pin", "1111");
    Tap("Canvas/PinEntry/Card/Open");
    EXPECT_TRUE(WaitUntilShown("Canvas/PinEntry/Card/Refused")) << "the PIN is checked in the background";
    app->Step(3);
    EXPECT_EQ(journey::SceneName(), scenes::Clock);
    Retype("Canvas/PinEntry/Card/Pin", "2580");
    Tap("Canvas/PinEntry/Card/Open");
    ASSERT_TRUE(WaitForScene(scenes::Menu));
    app->Step(2);  // the menu's first frame
    EXPECT_EQ(restarted.GetInt(Constants::KeyIncognito, -1), 0) << "the menu switches incognito off";
}

// The app opens straight into the clock, before the start-up screen signs anyone in: behind the
// PIN the menu still greets the student by name and reads their progress.
class IncognitoAfterSignUp : public journey::Device {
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
    ASSERT_TRUE(WaitForScene(scenes::Clock));
    ASSERT_TRUE(StepUntil([] { return CurrentUserData::CurrentGameUser() != nullptr; })) << "signed in behind the clock";
    Tap("Canvas/Face");
    Type("Canvas/PinEntry/Card/Pin", "2580");
    Tap("Canvas/PinEntry/Card/Open");
    ASSERT_TRUE(WaitForScene(scenes::Menu));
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
    ASSERT_TRUE(WaitForScene(scenes::Clock));
    disguised(scenes::Clock);

    // The widest times stay between the hour marks at three and nine o'clock.
    auto* time = journey::Find<engine::Text>("Canvas/Face/Time");
    ASSERT_NE(time, nullptr);
    time->text = "10:58 PM";
    EXPECT_LE(time->preferredWidth(), 0.68f * journey::Find<engine::Image>("Canvas/Face")->GetRectTransform()->rect().width);
}

// On the clock, the PIN cannot be tried without end, and nothing shows that entries are ignored:
// the clock looks after an ignored right PIN exactly as after a wrong one.
TEST_F(IncognitoAfterSignUp, AfterWrongPinsInARowTheClockIgnoresEntriesAndLooksTheSame) {
    SignUpEarlier("Lucía");
    HideTheApp();
    StartApp(scenes::Start);
    ASSERT_TRUE(WaitForScene(scenes::Clock));
    Tap("Canvas/Face");
    auto shownTexts = [] {
        std::vector<std::string> texts;
        for (engine::Text* t : Object::FindByName("Canvas")->GetComponentsInChildren<engine::Text>())
            if (t->GetObject()->ActiveInHierarchy() && t->GetObject()->name != "Time") texts.push_back(t->text);
        return texts;
    };
    std::vector<std::string> afterWrong;
    for (const char* pin : {"1111", "2222", "3333"}) {
        Type("Canvas/PinEntry/Card/Pin", pin);
        Tap("Canvas/PinEntry/Card/Open");
        ASSERT_TRUE(StepUntil([] { return !PinChecker::Instance()->Checking(); }));
        app->Step();
        afterWrong = shownTexts();
    }
    Type("Canvas/PinEntry/Card/Pin", "2580");
    Tap("Canvas/PinEntry/Card/Open");
    app->RunFor(1.0f);
    EXPECT_EQ(journey::SceneName(), scenes::Clock) << "the right PIN is ignored for now";
    EXPECT_EQ(shownTexts(), afterWrong) << "an ignored entry looks like a wrong one";
    EXPECT_TRUE(Shown("Canvas/PinEntry/Card/Refused"));
}
