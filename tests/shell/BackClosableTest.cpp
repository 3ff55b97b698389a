/*
 * Checks which panel a back action closes and what happens when none is open. The builder makes
 * scenes with hidden panels; the tests open them in a chosen order, then press the escape key, tap
 * the arrow or call CloseTopMost directly. Panels close from the last opened to the first, and
 * only then does the arrow use its own stack or the key leave the scene. The record of closings
 * separates a panel that ran its own handler from one that was just hidden.
 */
#include "engine/input/InputSimulator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "shell/BackClosable.h"
#include "shell/ButtonBack.h"
#include "shell/SceneLoader.h"
#include "tests/engine/UiTestSupport.h"

#include <gtest/gtest.h>

using namespace halden;
using engine::Object;

namespace {

// Filled in by the builder when its scene loads, so the pointers are null before that. The builder
// and its listeners keep a reference to this object, so it must be declared before the harness and
// outlive it. The closed list notes handlers in the order they ran.
struct BackScene {
    Object* form = nullptr;     // closes through its own way back
    Object* policy = nullptr;   // inside the form, hides itself
    Object* popup = nullptr;    // over everything
    ButtonBack* arrow = nullptr;
    std::vector<std::string> closed;
};

// A scene with a loading panel (so that switches record the scene left), a back arrow whose
// stack holds one action, and three closable panels, all hidden.
engine::SceneBuilder Builder(BackScene& s, bool arrow) {
    return [&s, arrow](engine::Scene&) {
        Object* canvas = uitest::MakeCanvas();
        auto* loader = canvas->AddComponent<SceneLoader>();
        Object* loading = Object::CreateUI("Loading", canvas);
        loading->SetActive(false);
        loader->panelLoading = loading;
        canvas->AddComponent<DeviceBackKey>();
        s.form = Object::CreateUI("Form", canvas);
        s.form->AddComponent<BackClosable>()->onClose.AddListener([&s] {
            s.closed.push_back("form");
            s.form->SetActive(false);
        });
        s.policy = Object::CreateUI("Policy", s.form);
        s.policy->AddComponent<BackClosable>();
        s.popup = Object::CreateUI("Popup", canvas);
        s.popup->AddComponent<BackClosable>();
        // Each panel is hidden by its own flag, so showing the form does not open the policy
        // inside it.
        for (Object* o : {s.policy, s.form, s.popup}) o->SetActive(false);
        if (arrow) {
            Object* back = uitest::MakeHitRect("Back", canvas, 0, 1700, 200, 200);
            back->AddComponent<engine::Button>();
            s.arrow = back->AddComponent<ButtonBack>();
            engine::Event<> action;
            action.AddListener([&s] { s.closed.push_back("arrow stack"); });
            s.arrow->eventsBack.emplace_back(action);
        }
    };
}

} // namespace

TEST(BackClosable, TheBackKeyClosesTheLastOpenedPanelFirstAndLeavesTheSceneOnlyWhenNoneIsOpen) {
    BackScene a, b;
    engine::testing::Harness h({{"A", Builder(a, true)}, {"B", Builder(b, true)}});
    // The name is static and may hold a scene from an earlier test; cleared, it can only name A
    // after the switch below.
    SceneLoader::nameLastScene().clear();
    SceneLoader::Instance()->LoadScene("B");
    h.Step(3);
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "B");
    engine::InputSimulator key;
    auto back = [&] {
        key.KeyPress("escape");
        h.Step(2);
    };
    // Opened in the order form, policy, popup, so they must close in reverse. Hiding and showing
    // the popup again must not leave a second entry that would use up a press.
    b.form->SetActive(true);
    b.policy->SetActive(true);
    b.popup->SetActive(true);
    b.popup->SetActive(false);  // hidden meanwhile: not open
    b.popup->SetActive(true);   // opened again: the last opened
    back();
    EXPECT_FALSE(b.popup->ActiveSelf()) << "without a way back of its own the panel is hidden";
    EXPECT_TRUE(b.policy->ActiveSelf());
    back();
    EXPECT_FALSE(b.policy->ActiveSelf()) << "the policy opened inside its form is above it";
    EXPECT_TRUE(b.form->ActiveSelf());
    EXPECT_TRUE(b.closed.empty());
    back();
    EXPECT_FALSE(b.form->ActiveSelf());
    EXPECT_EQ(b.closed, std::vector<std::string>{"form"}) << "through its own way back, once though two components listen";
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "B");
    back();
    // Leaving the scene takes more frames than closing a panel, hence the extra steps.
    h.Step(2);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "A") << "nothing open: back to the scene left last";
}

TEST(BackClosable, TheBackArrowClosesAnOpenPanelBeforeItPopsItsStack) {
    BackScene s;
    engine::testing::Harness h({{"A", Builder(s, true)}});
    h.Step();
    uitest::Pointer pointer(h);
    s.popup->SetActive(true);
    pointer.Tap(Object::FindByName("Canvas/Back"));
    EXPECT_FALSE(s.popup->ActiveSelf());
    // The popup has no handler and is just hidden, so an entry here would mean the arrow's action
    // had run on the same tap.
    EXPECT_TRUE(s.closed.empty());
    EXPECT_EQ(s.arrow->eventsBack.size(), 1u) << "the stack is kept while a panel closes";
    pointer.Tap(Object::FindByName("Canvas/Back"));
    EXPECT_EQ(s.closed, std::vector<std::string>{"arrow stack"});
    EXPECT_TRUE(s.arrow->eventsBack.empty());
}

TEST(BackClosable, ADestroyedOrDisabledPanelIsNeverClosed) {
    BackScene s;
    engine::testing::Harness h({{"A", Builder(s, false)}});
    h.Step();
    s.popup->SetActive(true);
    s.popup->GetComponent<BackClosable>()->SetEnabled(false);
    Object::Destroy(s.popup);
    h.Step();
    // False reports that nothing was closed, which lets a caller go on to its next way back.
    EXPECT_FALSE(BackClosable::CloseTopMost());
}
