/*
 * These tests drive scene switching and menu state through a harness that builds small scenes by
 * name and advances frames by hand. A scene builder makes each scene, the test asks the loader,
 * picker or tracker for a change, steps frames so it can take effect, then reads the active scene
 * name or the panels' flags. The last scene name, the pending action and the settings store are
 * process-wide, so the loader fixture resets them before each of its tests.
 */
#include "core/Constants.h"
#include "core/SavedWhileAppOpen.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "shell/CurrentPanelTracker.h"
#include "shell/MenuHome.h"
#include "shell/SceneLoader.h"
#include "shell/ScenePicker.h"
#include "shell/StaticMethods.h"
#include "tests/platform/TestSupport.h"

#include <gtest/gtest.h>

using namespace halden;
using engine::Object;
using engine::Scene;

namespace {

// Fade gives the loader its animator, loadingPanel its panel. Which of them is present decides how
// a load request proceeds, so a test picks the path through these flags.
struct LoaderOptions {
    bool loadingPanel = false;
    bool fade = true;
};

// A scene with only a loader (and its fade overlay / loading panel as asked).
engine::SceneBuilder LoaderScene(LoaderOptions o = {}, std::function<void()> extra = {}) {
    // Captured by value because the harness calls the builder after LoaderScene has returned, and
    // again whenever the scene is loaded anew.
    return [o, extra](Scene&) {
        auto* root = Object::Create("Loader");
        auto* loader = root->AddComponent<SceneLoader>();
        if (o.fade) {
            auto* overlay = Object::Create("Fade", root);
            auto* anim = overlay->AddComponent<engine::Animator>();
            anim->AddTrigger("fadeOut");
            anim->AddState({.name = "Idle"});
            loader->anim = anim;
        }
        if (o.loadingPanel) {
            auto* panel = Object::Create("Loading", root);
            // Hidden at the start, so a test that finds it active knows that the loader turned it
            // on.
            panel->SetActive(false);
            loader->panelLoading = panel;
        }
        if (extra) extra();
    };
}

class SceneLoaderTest : public ::testing::Test {
protected:
    // The folder member is constructed before this body runs, so its path is ready for the
    // database. A scene name or action left by an earlier test would otherwise decide where
    // LoadLastScene goes or which callback runs.
    SceneLoaderTest() {
        platform::SettingsStore::SetInstance(std::make_unique<platform::SqliteSettingsStore>(folder / "settings.db"));
        SceneLoader::nameLastScene().clear();
        StaticMethods::action() = nullptr;
    }
    testsupport::TempFolder folder;
};

} // namespace

TEST_F(SceneLoaderTest, ScenePickerOpensTheClockOnlyWithAPinAndIncognitoOn) {
    struct Case { const char* pin; int incognito; bool hasIncognito; const char* expected; };
    // Only a stored pin together with incognito 1 leads to the clock. The empty pin is never
    // written, and the last case leaves the incognito key out altogether, which must act like 0.
    for (auto c : {Case{"hash", 1, true, "Reloj"}, Case{"hash", 0, true, "01 Menu"}, Case{"", 1, true, "01 Menu"},
                   Case{"hash", 0, false, "01 Menu"}}) {
        auto& store = platform::SettingsStore::Instance();
        // All four cases share one store, so a pin or flag from the case before would leak into
        // the next without this.
        ASSERT_TRUE(store.DeleteAll().Ok());
        if (*c.pin) {
            ASSERT_TRUE(store.SetString(Constants::KeyPin, c.pin).Ok());
        }
        if (c.hasIncognito) {
            ASSERT_TRUE(store.SetInt(Constants::KeyIncognito, c.incognito).Ok());
        }
        engine::testing::Harness h({{"00 Start", LoaderScene({}, [] {
                                          auto* p = Object::Create("Picker")->AddComponent<ScenePicker>();
                                          p->relojScene = "Reloj";
                                          p->menuScene = "01 Menu";
                                      })},
                                     {"01 Menu", LoaderScene()},
                                     {"Reloj", LoaderScene()}});
        h.Step(2);
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), c.expected) << "pin '" << c.pin << "' incognito " << c.incognito;
    }
}

TEST_F(SceneLoaderTest, FadeAtTimeScaleZeroWaitsForTimeToRunAndOnlyTheLastPendingActionRuns) {
    engine::testing::Harness h({{"A", LoaderScene()}, {"01 Menu", LoaderScene()}});
    h.Step();
    std::vector<std::string> ran;
    SceneLoader::Instance()->SetActionAndLoadScene("01 Menu", [&] { ran.push_back("first"); });
    // Both requests are made before any frame runs, so the second action replaces the first while
    // the fade is still pending.
    SceneLoader::Instance()->SetActionAndLoadScene("01 Menu", [&] { ran.push_back("second"); });
    engine::Time::SetTimeScale(0);
    // Three seconds of frames would be ample for a one-second fade, but at scale 0 no scaled time
    // passes and A stays.
    h.RunFor(3.0f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "A") << "the fade's second is scaled time";
    engine::Time::SetTimeScale(1);
    // Slightly over the one second of the fade, now that time runs again.
    h.RunFor(1.1f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "01 Menu");
    EXPECT_EQ(ran, std::vector<std::string>{"second"});
    EXPECT_FALSE(StaticMethods::action()) << "cleared after it ran";
    // "01 Menu" is second in the harness's list, and indices count from 0.
    EXPECT_EQ(SceneLoader::Instance()->currentSceneIndex, 1);
}

TEST_F(SceneLoaderTest, FadeWithoutAnimatorLoadsNothing) {
    // Without the overlay, loader->anim is never assigned. Two seconds outlast the fade, so still
    // being in A means that no load was merely late.
    engine::testing::Harness h({{"A", LoaderScene({.fade = false})}, {"B", LoaderScene()}});
    SceneLoader::Instance()->LoadSceneWithFade("B");
    h.RunFor(2);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "A");
}

TEST_F(SceneLoaderTest, OnlyTheLoadingSequenceRecordsTheSceneLeftAndTheBackKeyAlternates) {
    engine::testing::Harness h({{"A", LoaderScene({.loadingPanel = true})},
                                {"B", LoaderScene({.loadingPanel = true})},
                                {"C", LoaderScene({.loadingPanel = false})}});
    SceneLoader::Instance()->LoadScene("B");
    Object* panel = Object::FindByName("Loader/Loading");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->ActiveSelf()) << "the background load is not done at once";
    h.Step(3);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "B");
    EXPECT_EQ(SceneLoader::nameLastScene(), "A");
    // Going back is itself a recorded switch: leaving B for A stores "B", so the next call returns
    // to B instead of going further back.
    SceneLoader::Instance()->LoadLastScene();
    h.Step(3);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "A");
    EXPECT_EQ(SceneLoader::nameLastScene(), "B");
    SceneLoader::Instance()->LoadLastScene();
    h.Step(3);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "B");

    // B still has a panel, so leaving it for C records "B". Leaving C records nothing; had it done
    // so, the name below would be "C".
    SceneLoader::Instance()->LoadScene("C");
    h.Step(3);
    EXPECT_EQ(SceneLoader::nameLastScene(), "B");
    SceneLoader::Instance()->LoadScene("A");  // C has no loading panel: an immediate switch
    h.Step(2);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "A");
    EXPECT_EQ(SceneLoader::nameLastScene(), "B") << "immediate switches leave it alone";
}

TEST_F(SceneLoaderTest, SwitchPauseTogglesTheTimeScale) {
    engine::testing::Harness h;
    // Starting from 0.5 shows that resuming sets the scale to 1 and does not restore the earlier
    // value.
    engine::Time::SetTimeScale(0.5f);
    SceneLoader::SwitchPause();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    SceneLoader::SwitchPause();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST(MenuHome, CoverPanelsShowOnTheFirstVisitOfARunOnly) {
    // The flag is static and outlasts scenes, so it is set here to keep the test independent of
    // what ran before.
    SavedWhileAppOpen::ShowCoverPanels() = true;
    auto menu = [](Scene&) {
        auto* m = Object::Create("Menu")->AddComponent<MenuHome>();
        auto* portada = Object::Create("Portada");
        auto* ayuda = Object::Create("Ayuda");
        // The two panels start in opposite states, so the first visit has to turn this one on
        // while leaving ayuda on.
        portada->SetActive(false);
        m->portada = portada;
        m->ayuda = ayuda;
    };
    engine::testing::Harness h({{"01 Menu", menu}});
    h.Step();
    EXPECT_TRUE(Object::FindByName("Portada") && Object::FindByName("Ayuda"));
    // Index 0 is the same menu, and its builder makes both panels again. Ayuda is built active, so
    // its absence below is the menu's doing.
    engine::SceneManager::LoadScene(0);
    h.Step(2);
    EXPECT_EQ(Object::FindByName("Portada"), nullptr);
    EXPECT_EQ(Object::FindByName("Ayuda"), nullptr);
}

TEST(CurrentPanelTracker, HasBrowsingPanelFromTwoPanelsAndBackHidesTheLast) {
    engine::testing::Harness h;
    CurrentPanelTracker* t = nullptr;
    Object *a = nullptr, *b = nullptr;
    h.Load([&](Scene&) {
        t = Object::Create("Tracker")->AddComponent<CurrentPanelTracker>();
        a = Object::Create("A");
        b = Object::Create("B");
        a->SetActive(false);
        b->SetActive(false);
    });
    EXPECT_EQ(CurrentPanelTracker::Instance(), t);
    EXPECT_FALSE(t->HasBrowsingPanel());
    // One panel in the history has nothing before it to return to, so browsing is reported only
    // once b follows.
    t->GoToPanel(a);
    EXPECT_FALSE(t->HasBrowsingPanel());
    t->GoToPanel(b);
    EXPECT_TRUE(t->HasBrowsingPanel());
    t->BackToPreviousPanel();
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_TRUE(a->ActiveSelf());
    // Null empties the history, so the next step back has no panel to hide and a stays shown.
    t->SetBrowsingPanels(nullptr);
    t->BackToPreviousPanel();  // empty: nothing happens
    EXPECT_TRUE(a->ActiveSelf());
}
