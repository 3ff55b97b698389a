// The couple challenge: the countdown on an injected clock, the smoke of the last five seconds,
// the loss, the lock's combination and the retry.

#include "games/stories/PracticaPareja2/Manager.h"
#include "games/stories/PracticaPareja2/Password.h"

#include "engine/core/Object.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Object;
using engine::Ref;
using halden::lumo::PracticaPareja2::Manager;
using halden::lumo::PracticaPareja2::Password;

constexpr float kFrame = 0.25f;  // exact in binary, so the time left is exact too

// Plain pointers into the scene that Build loads through the harness, so each test declares its
// harness first and keeps it for as long as it uses these.
struct Challenge {
    Manager* manager = nullptr;
    Password* lock = nullptr;
    engine::Text* time = nullptr;
    Object *won = nullptr, *lost = nullptr;
    std::vector<Object*> smoke;
    std::vector<engine::Slider*> sliders;

    // True when both clouds show; it is also false when just one of them does.
    bool Smoke() const { return smoke[0]->ActiveSelf() && smoke[1]->ActiveSelf(); }
    // Sets the sliders from left to right in the order of the combination. The array has one value
    // for each of the five sliders.
    void Set(std::array<int, 5> values) const {
        for (size_t i = 0; i < sliders.size(); ++i) sliders[i]->SetValue(float(values[i]));
    }
};

Challenge Build(engine::testing::Harness& h, int seconds) {
    Challenge c;
    h.Load([&](engine::Scene&) {
        Object* root = Object::CreateUI("Challenge");
        c.time = Object::CreateUI("Time", root)->AddComponent<engine::Text>();
        c.won = Object::CreateUI("Won", root);
        c.lost = Object::CreateUI("Lost", root);
        c.won->SetActive(false);
        c.lost->SetActive(false);
        for (int i = 0; i < 2; ++i) {
            c.smoke.push_back(Object::CreateUI("Smoke", root));
            c.smoke.back()->SetActive(false);
        }
        Object* locks = Object::CreateUI("Locks", root);
        for (int i = 0; i < 5; ++i) {
            auto* s = Object::CreateUI("Slider", locks)->AddComponent<engine::Slider>();
            // The range is set before the value, because a slider limits its value to its range.
            s->minValue = 1;
            s->maxValue = 5;
            s->wholeNumbers = true;
            s->SetValue(1);
            c.sliders.push_back(s);
        }
        c.manager = root->AddComponent<Manager>();
        c.manager->tiempoInicial = seconds;
        c.manager->tiempoActual = Ref<engine::Text>(c.time);
        c.manager->PanelGanaste = Ref<Object>(c.won);
        c.manager->PanelPerdiste = Ref<Object>(c.lost);
        for (Object* s : c.smoke) c.manager->bombaHumo.push_back(Ref<Object>(s));
        c.lock = locks->AddComponent<Password>();
        for (auto* s : c.sliders) c.lock->pass.push_back(Ref<engine::Slider>(s));
        // One entry for each slider, in the same order. With all sliders at 1 only the third entry
        // matches, so the lock starts closed.
        c.lock->correctPass = {2, 3, 1, 4, 5};
    });
    // One frame without Play: the texts and the smoke are brought up to date, but no time is taken
    // off.
    h.Step(1, kFrame);
    return c;
}

// The fraction is dropped, so 89.99 already reads "01:29", and a negative value reads "00:00".
TEST(CoupleChallengeTime, ShowsMinutesAndSecondsOfTheWholeSecondsLeft) {
    const std::pair<float, const char*> cases[] = {{90, "01:30"}, {89.99f, "01:29"}, {5.9f, "00:05"}, {0.5f, "00:00"},
                                                   {-3, "00:00"},  {600, "10:00"},    {59, "00:59"}};
    for (auto [seconds, text] : cases) EXPECT_EQ(Manager::Format(seconds), text) << seconds;
}

TEST(CoupleChallenge, TheCountdownWaitsForPlayThenSmokesInTheLastFiveSecondsAndEndsInALoss) {
    engine::testing::Harness h;
    Challenge c = Build(h, 90);
    EXPECT_EQ(c.time->text, "01:30");
    // 40 frames of 0.25 are ten seconds, none of which may count.
    h.Step(40, kFrame);
    EXPECT_EQ(c.manager->tiempoSegundos, 90) << "nothing runs before Play";

    c.manager->Play();
    // 90 - 339 * 0.25 leaves 5.25. The text already reads "00:05" but there is no smoke yet: the
    // smoke goes by the exact time, not by the seconds shown.
    h.Step(339, kFrame);  // 84.75 s
    EXPECT_EQ(c.manager->tiempoSegundos, 5.25f);
    EXPECT_EQ(c.time->text, "00:05");
    EXPECT_FALSE(c.Smoke());
    h.Step(1, kFrame);  // 5 s left
    // The limit belongs to the range: smoke shows at exactly 5.
    EXPECT_TRUE(c.Smoke());
    EXPECT_FALSE(c.lost->ActiveSelf());
    h.Step(19, kFrame);  // 0.25 s left
    EXPECT_FALSE(c.lost->ActiveSelf());
    // The last quarter brings the time to 0, and the loss comes in that same frame.
    h.Step(1, kFrame);
    EXPECT_TRUE(c.lost->ActiveSelf());
    EXPECT_FALSE(c.manager->tiempoActivo);
    EXPECT_EQ(c.time->text, "00:00");
    EXPECT_FALSE(c.won->ActiveSelf());
}

TEST(CoupleChallenge, TheSmokeShowsBeforePlayWhenTheStartValueIsFiveOrLess) {
    engine::testing::Harness h;
    // Play is not called: the single frame inside Build is enough for the smoke, so its check does
    // not depend on the countdown running.
    Challenge c = Build(h, 5);
    EXPECT_TRUE(c.Smoke());
    EXPECT_FALSE(c.lost->ActiveSelf());
}

TEST(CoupleChallenge, OnlyTheWholeCombinationOpensTheLockAndStopsTheTime) {
    engine::testing::Harness h;
    Challenge c = Build(h, 90);
    c.manager->Play();
    c.Set({2, 3, 1, 4, 4});
    h.Step(4, kFrame);
    EXPECT_FALSE(c.won->ActiveSelf()) << "four of five";
    // The first two values are swapped, so the numbers are the right ones in the wrong places. A
    // check that ignored the order would open here.
    c.Set({3, 2, 1, 4, 5});
    h.Step(4, kFrame);
    EXPECT_FALSE(c.won->ActiveSelf()) << "each slider against its own entry";
    c.Set({2, 3, 1, 4, 5});
    h.Step(1, kFrame);
    EXPECT_TRUE(c.won->ActiveSelf());
    EXPECT_FALSE(c.manager->tiempoActivo);
    // Taken after the win; the eight frames that follow are two seconds, and none of it may be
    // taken off.
    const float left = c.manager->tiempoSegundos;
    h.Step(8, kFrame);
    EXPECT_EQ(c.manager->tiempoSegundos, left);
}

TEST(CoupleChallenge, RetryStartsAgainFromTheStartWithTheLockResetAndAWinAfterALossStillCounts) {
    engine::testing::Harness h;
    Challenge c = Build(h, 3);
    c.manager->Play();
    // Locks one slider by hand, so that the check after the retry shows it being unlocked again.
    c.sliders[2]->interactable = false;
    c.Set({4, 4, 4, 4, 4});
    // 12 * 0.25 uses up the three seconds.
    h.Step(12, kFrame);
    ASSERT_TRUE(c.lost->ActiveSelf());

    // No frame runs before the next checks, so the retry itself has to hide the loss and the
    // smoke, reset the time and the sliders, and set the countdown going without another Play.
    c.manager->Repetir();
    EXPECT_FALSE(c.lost->ActiveSelf());
    EXPECT_EQ(c.manager->tiempoSegundos, 3);
    EXPECT_TRUE(c.manager->tiempoActivo);
    EXPECT_FALSE(c.smoke[0]->ActiveSelf());
    for (auto* s : c.sliders) {
        EXPECT_EQ(s->value(), 1);
        EXPECT_TRUE(s->interactable);
    }
    h.Step(1, kFrame);
    EXPECT_EQ(c.manager->tiempoSegundos, 2.75f);
    EXPECT_TRUE(c.Smoke()) << "3 s is within the last five";

    // 2.75 seconds need 11 frames; the twelfth is to spare.
    h.Step(12, kFrame);
    ASSERT_TRUE(c.lost->ActiveSelf());
    // The lock goes on comparing after the time is up, so the right combination still brings the
    // win.
    c.Set({2, 3, 1, 4, 5});
    h.Step(1, kFrame);
    EXPECT_TRUE(c.won->ActiveSelf());
}

} // namespace
