// The app's frame in the home menu (bottom bar, top menu in the section colours, guide, background
// sound) and the device's back key, which closes the top-most open panel of a scene before it
// leaves the scene: all through the driver's real taps and key presses.

#include "app/Theme.h"
#include "core/Constants.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "shell/PoolSounds.h"
#include "shell/SoundShot.h"
#include "tests/journey/Journey.h"

#include <gtest/gtest.h>

using namespace halden;
using journey::Find;
using journey::Shown;

namespace {

// Drives the app's frame with scripted taps and key presses, then reads back what the canvas, the
// scene manager, the sound pool and the settings store hold. Tests that need the menu first store
// a student, then start the app, then wait for the menu. The helpers look their objects up afresh
// at each call, so they still work after a second StartApp within one test. Key lets two frames
// pass, while SceneIs keeps stepping for scene changes that take longer.
class ShellJourney : public journey::Device {
protected:
    // The two frames after the key let the open panel react before the caller checks it; a key the
    // driver rejects fails the test with the driver's whole answer.
    void Key(const char* name) {
        nlohmann::json answer = Do(std::string("key ") + name);
        ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
        app->Step(2);
    }
    bool SceneIs(const char* name) {
        return StepUntil([name] { return engine::SceneManager::ActiveSceneName() == name; });
    }
    // A button that is not found gives an empty name, so the comparison with a picture fails
    // readably instead of dereferencing null.
    static std::string OpenButtonPicture() {
        auto* image = Find<engine::Image>("Canvas/TopMenu/Open");
        return image ? image->spriteName() : "";
    }
    // Whether the pool has a player busy with the background sound.
    static bool BackgroundPlaying() {
        PoolSounds* pool = PoolSounds::GetInstance();
        if (!pool) return false;
        // A player counts when its object is active and it holds the clip of settings entry 1, the
        // background sound; entry 0 is the click. The clip is tested for null before the
        // comparison, because an unset clip would otherwise equal an unset entry.
        for (auto& shot : pool->listOfButtonSounds)
            if (shot && shot->GetObject()->ActiveSelf() && shot->audSource()->clip &&
                shot->audSource()->clip == pool->listSoundsSettings[1]._clip)
                return true;
        return false;
    }
};

} // namespace

TEST_F(ShellJourney, TheBottomBarShowsOneSectionAtATimeAndTheTopMenuTakesItsColour) {
    SignUpEarlier("Lucía");
    StartApp(scenes::Start);
    ASSERT_NO_FATAL_FAILURE(EnterTheMenu());
    EXPECT_TRUE(Shown("Canvas/Home/Greeting"));
    EXPECT_EQ(OpenButtonPicture(), "ui/menu_open_purple");
    struct Step { const char* item; const char* section; const char* picture; };
    // Settings comes twice: tapping the section that is already open must leave it shown, with the
    // same picture and colours.
    for (auto s : {Step{"Progress", "Canvas/Progress", "ui/menu_open_orange"},
                   Step{"Settings", "Canvas/Settings", "ui/menu_open_blue"},
                   Step{"Settings", "Canvas/Settings", "ui/menu_open_blue"},
                   Step{"Home", "Canvas/Home", "ui/menu_open_purple"}}) {
        Tap(std::string("Canvas/BottomBar/") + s.item);
        app->RunFor(0.4f);
        EXPECT_TRUE(Shown(s.section)) << s.item;
        int shown = 0;
        // Shown adds 1 for each visible section: after the tap on Progress the sum is 0 + 1 + 0 =
        // 1, while a Home section left open would make it 2.
        for (const char* section : {"Canvas/Home", "Canvas/Progress", "Canvas/Settings"}) shown += Shown(section);
        EXPECT_EQ(shown, 1) << "one section at a time";
        EXPECT_EQ(OpenButtonPicture(), s.picture) << s.item;
        for (const char* item : {"Home", "Progress", "Settings"}) {
            auto* image = Find<engine::Image>((std::string("Canvas/BottomBar/") + item).c_str());
            EXPECT_EQ(image->color, item == std::string(s.item) ? engine::Color::Black() : engine::Color::White())
                << item << " after tapping " << s.item;
        }
    }
}

TEST_F(ShellJourney, InTheMenuTheBackKeyClosesTheTopMenuThenTheGuideAndOnlyThenLeaves) {
    SignUpEarlier("Lucía");
    StartApp(scenes::Start);
    ASSERT_NO_FATAL_FAILURE(EnterTheMenu());
    Tap("Canvas/TopMenu/Open");
    app->RunFor(0.4f);
    ASSERT_TRUE(Shown("Canvas/TopMenu/Close"));
    EXPECT_FALSE(Shown("Canvas/TopMenu/Open"));
    Key("escape");
    EXPECT_TRUE(Shown("Canvas/TopMenu/Open")) << "the menu closed";
    EXPECT_FALSE(Shown("Canvas/TopMenu/Close"));

    Tap("Canvas/TopMenu/Open");
    app->RunFor(0.4f);
    Tap("Canvas/TopMenu/Card/Entries/Guide");
    app->RunFor(0.4f);
    ASSERT_TRUE(Shown("Canvas/Ayuda"));
    EXPECT_FALSE(Shown("Canvas/TopMenu/Close")) << "an entry closes the menu";
    // Three pages: the next button gives up after two steps.
    for (int i = 0; i < 2; ++i) {
        Tap("Canvas/Ayuda/Next");
        app->RunFor(0.5f);
    }
    EXPECT_FALSE(Find<engine::Button>("Canvas/Ayuda/Next")->interactable);
    // Dots are numbered from zero: two steps from Dot0 end at Dot2, the third page.
    EXPECT_EQ(Find<engine::Image>("Canvas/Ayuda/IndicatorPanel/Dot2")->color, theme::primary);
    Key("escape");
    EXPECT_FALSE(Shown("Canvas/Ayuda"));
    // The first press must be used up by the guide; leaving the menu takes a second one.
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), scenes::Menu);
    Key("escape");
    EXPECT_TRUE(SceneIs(scenes::Start)) << "nothing open: back to the scene left";
}

TEST_F(ShellJourney, OnTheStartScreenTheBackKeyClosesThePolicyThenTheFormAndKeepsTheScene) {
    StartApp(scenes::Start);
    ASSERT_TRUE(StepUntil([] { return Shown("Canvas/PanelSignUp/CreateAccount"); }));
    Tap("Canvas/PanelSignUp/CreateAccount");
    Tap("Canvas/PanelRegistration/PolicyLine/ReadPolicy");
    ASSERT_TRUE(Shown("Canvas/PanelRegistration/PolicyText"));
    Key("escape");
    EXPECT_FALSE(Shown("Canvas/PanelRegistration/PolicyText"));
    EXPECT_TRUE(Shown("Canvas/PanelRegistration")) << "only the policy closed";
    Key("escape");
    EXPECT_FALSE(Shown("Canvas/PanelRegistration"));
    EXPECT_TRUE(Shown("Canvas/PanelSignUp/CreateAccount")) << "back at the choice, as the form's own way back does";
    Key("escape");
    // An unwanted scene change could take a while to happen, so the name is read only after 1.5
    // seconds.
    app->RunFor(1.5f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), scenes::Start) << "the first scene has nowhere to go back to";
}

TEST_F(ShellJourney, ButtonsClickOnTheStartScreenAndTheDisguisedClockMakesNoSound) {
    StartApp(scenes::Start);
    ASSERT_TRUE(StepUntil([] { return Shown("Canvas/PanelSignUp/CreateAccount"); }));
    Tap("Canvas/PanelSignUp/CreateAccount");
    PoolSounds* pool = PoolSounds::GetInstance();
    ASSERT_NE(pool, nullptr);
    ASSERT_FALSE(pool->listOfButtonSounds.empty());
    EXPECT_EQ(pool->listOfButtonSounds[0]->audSource()->clip, pool->listSoundsSettings[0]._clip) << "the click";

    StartApp(scenes::Clock);
    app->RunFor(0.5f);
    Tap("Canvas/Face");
    // The second start replaces the first run, so the instance is asked for anew and the pool
    // pointer from above is not used again.
    EXPECT_EQ(PoolSounds::GetInstance(), nullptr) << "nothing to play sounds with";
    EXPECT_FALSE(BackgroundPlaying());
}

TEST_F(ShellJourney, TheBackgroundSoundPlaysInTheMenuAndStaysOffOnceTheStudentSwitchesItOff) {
    SignUpEarlier("Lucía");
    StartApp(scenes::Start);
    EXPECT_FALSE(BackgroundPlaying()) << "the start-up screen is quiet";
    ASSERT_NO_FATAL_FAILURE(EnterTheMenu());
    EXPECT_TRUE(BackgroundPlaying());
    Tap("Canvas/BottomBar/Settings");
    auto* toggle = Find<engine::Toggle>("Canvas/Settings/SoundCard/BackgroundSound");
    // The tap only flips the toggle, so it must be on beforehand: from off, the tap would start
    // the sound and the checks below would fail for another reason.
    ASSERT_TRUE(toggle && toggle->isOn());
    Tap("Canvas/Settings/SoundCard/BackgroundSound");
    EXPECT_FALSE(BackgroundPlaying());
    EXPECT_EQ(platform::SettingsStore::Instance().GetInt(Constants::KeyBackgroundSoundOff), 1);

    // No second sign-up: this start relies on the student and the sound choice kept from the first
    // one.
    StartApp(scenes::Start);
    ASSERT_NO_FATAL_FAILURE(EnterTheMenu());
    app->RunFor(0.5f);
    EXPECT_FALSE(BackgroundPlaying()) << "a new run remembers";
    Tap("Canvas/BottomBar/Settings");
    EXPECT_FALSE(Find<engine::Toggle>("Canvas/Settings/SoundCard/BackgroundSound")->isOn());
    Tap("Canvas/Settings/SoundCard/BackgroundSound");
    EXPECT_TRUE(BackgroundPlaying()) << "switched on again, it plays at once";
}
