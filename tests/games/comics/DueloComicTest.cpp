// The grief comic's pages with their next and end buttons, and its activity buttons that go
// away one by one as activities are finished.

#include "games/comics/BtnManagerDuelo.h"
#include "games/comics/DueloComic.h"

#include "engine/core/Object.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Object;
using engine::Ref;

// Steps a DueloComic and a BtnManagerDuelo through their whole sequence and compares what is shown
// after each action. ShownOf turns a row of objects into a string of 1s and 0s in vector order, so
// "010" means only the second is active, and a whole state compares at once. Both tests fill the
// component's list in display order and step the harness once before the first check. After that
// no frames run, so each action has to take effect within its own call.
std::string ShownOf(const std::vector<Object*>& objects) {
    std::string s;
    for (Object* o : objects) s += o->ActiveSelf() ? "1" : "0";
    return s;
}

TEST(DueloComic, NextShowsOnePageAtATimeAndOneMorePressOnTheLastPageBringsTheEndButton) {
    engine::testing::Harness h;
    std::vector<Object*> pages;
    Object *next = nullptr, *fin = nullptr;
    h.Load([&](engine::Scene&) {
        Object* root = Object::CreateUI("Grief");
        for (int i = 0; i < 3; ++i) pages.push_back(Object::CreateUI("Page " + std::to_string(i + 1), root));
        next = Object::CreateUI("Next", root);
        next->AddComponent<engine::Button>();
        fin = Object::CreateUI("Fin", root);
        auto* comic = root->AddComponent<halden::DueloComic>();
        for (Object* p : pages) comic->comic.push_back(Ref<Object>(p));
        comic->buttonNext = Ref<Object>(next);
        comic->buttonFin = Ref<Object>(fin);
    });
    h.Step();
    // (pages shown, next shown, end shown) after each press of next.
    const std::vector<std::string> after = {"100 1 0", "010 1 0", "001 1 0", "001 0 1"};
    auto state = [&] { return ShownOf(pages) + " " + ShownOf({next}) + " " + ShownOf({fin}); };
    EXPECT_EQ(state(), after[0]);
    for (size_t press = 1; press < after.size(); ++press) {
        // Fires the button's event directly. The test adds no listener of its own, so the comic
        // must have hooked itself up by the end of the first step.
        next->GetComponent<engine::Button>()->onClick.Invoke();
        EXPECT_EQ(state(), after[press]) << "after press " << press;
    }
}

TEST(BtnManagerDuelo, EachFinishedActivityHidesTheNextButtonInOrderUntilNoneIsLeft) {
    engine::testing::Harness h;
    std::vector<Object*> buttons;
    halden::BtnManagerDuelo* manager = nullptr;
    h.Load([&](engine::Scene&) {
        Object* root = Object::CreateUI("Activities");
        for (int i = 0; i < 3; ++i) {
            buttons.push_back(Object::CreateUI("Activity " + std::to_string(i + 1), root));
            buttons.back()->SetActive(i != 1);  // a button hidden in the scene shows when the manager starts
        }
        manager = root->AddComponent<halden::BtnManagerDuelo>();
        for (Object* b : buttons) manager->buttonsActivate.push_back(Ref<Object>(b));
    });
    h.Step();
    EXPECT_EQ(ShownOf(buttons), "111");
    // The fourth call finds no button left to hide and must leave everything as it is.
    const std::vector<std::string> after = {"011", "001", "000", "000"};
    for (size_t i = 0; i < after.size(); ++i) {
        // The call doesn't say which activity was finished; the buttons simply go in list order.
        manager->ActividadTerminada();
        EXPECT_EQ(ShownOf(buttons), after[i]) << "after activity " << i + 1;
    }
    EXPECT_TRUE(manager->AllDone());
}

} // namespace
