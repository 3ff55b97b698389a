/*
 * These tests cover the pool that hands out sound players, from a click or a tag request to a
 * player becoming idle again. The fixture builds a scene with a hidden player template and short
 * clips of known length, so running frames past a clip's length shows whether its player was
 * released. A player counts as busy while its object is active; the pool reuses idle ones and
 * makes another when none is free. The remaining tests check the sound files and how the current
 * pool is found after scene switches.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "shell/PoolSounds.h"
#include "shell/Sound.h"
#include "shell/SoundButton.h"
#include "shell/SoundShot.h"
#include "tests/engine/UiTestSupport.h"
#include "tests/platform/TestSupport.h"

#include <gtest/gtest.h>

using namespace halden;
using engine::Object;

namespace {

std::shared_ptr<engine::AudioClip> Clip(const std::string& name, double seconds) {
    // The last argument is the length in samples per channel: 0.5 seconds at 44100 gives 22050.
    return std::make_shared<engine::AudioClip>(name, nullptr, seconds, 44100, 2, int64_t(seconds * 44100));
}

class SoundPoolTest : public ::testing::Test {
protected:
    // The time scale is global, so a test that stops at scale 0, even through a failed assertion,
    // would freeze the timing of later ones.
    ~SoundPoolTest() override { engine::Time::SetTimeScale(1); }

    // A scene with a pool (a hidden player template), a click button and what `extra` adds.
    PoolSounds* Scene(std::function<void(Object* canvas)> extra = {}) {
        PoolSounds* pool = nullptr;
        h.Load([&](engine::Scene&) {
            Object* canvas = uitest::MakeCanvas();
            Object* poolObject = Object::Create("Pool");
            pool = poolObject->AddComponent<PoolSounds>();
            Object* prefab = Object::Create("Shot", poolObject);
            // The template stays inactive, so it is neither heard nor shown itself; the pool's
            // players are made from it.
            prefab->SetActive(false);
            prefab->AddComponent<engine::AudioSource>()->playOnAwake = false;
            prefab->AddComponent<SoundShot>();
            pool->prefabShot = prefab;
            pool->volumeChildren = 0.4f;
            // The second "Click" is a decoy with a five-second clip. Picking it by mistake would
            // give the wrong clip and leave the player busy past the 0.6 seconds that the tests
            // wait.
            pool->listSoundsSettings = {{"Click", click}, {"Bg", bg}, {"Click", Clip("other", 5)}};
            Object* b = uitest::MakeHitRect("Button", canvas, 100, 100, 300, 140);
            b->AddComponent<engine::Button>();
            b->AddComponent<SoundButton>()->clipAudioButton = click;
            if (extra) extra(canvas);
        });
        h.Step();
        return pool;
    }
    // Players whose object is on, out of those the pool made (the template is not one of them).
    static int Busy(PoolSounds* pool) {
        int n = 0;
        // The bool adds 1 for an active player and 0 for an idle one.
        for (auto& s : pool->listOfButtonSounds) n += s->GetObject()->ActiveSelf();
        return n;
    }

    std::shared_ptr<engine::AudioClip> click = Clip("click", 0.5);
    std::shared_ptr<engine::AudioClip> bg = Clip("bg", 2.0);
    engine::testing::Harness h;
};

} // namespace

TEST_F(SoundPoolTest, OverlappingClicksGetAPlayerEachAndALaterClickReusesTheFirst) {
    PoolSounds* pool = Scene();
    uitest::Pointer pointer(h);
    Object* button = Object::FindByName("Canvas/Button");
    // The taps come well within the half-second clip, so no player is free again when the next tap
    // asks for one.
    for (int i = 0; i < 3; ++i) pointer.Tap(button);
    ASSERT_EQ(pool->listOfButtonSounds.size(), 3u);
    EXPECT_EQ(Busy(pool), 3);
    for (auto& s : pool->listOfButtonSounds) {
        EXPECT_EQ(s->audSource()->clip, click);
        EXPECT_FLOAT_EQ(s->audSource()->volume, 0.4f);
        EXPECT_EQ(s->GetObject()->Parent(), pool->GetObject());
    }
    // Just past the 0.5 seconds of the clip, so all three players have finished and switched
    // themselves off.
    h.RunFor(0.6f);
    EXPECT_EQ(Busy(pool), 0);
    SoundShot* first = pool->listOfButtonSounds[0].Get();
    pointer.Tap(button);
    EXPECT_EQ(pool->listOfButtonSounds.size(), 3u) << "the pool only grows when all are busy";
    EXPECT_TRUE(first->GetObject()->ActiveSelf());
    EXPECT_EQ(Busy(pool), 1);
}

TEST_F(SoundPoolTest, TagsMatchExactlyAndAnUnknownTagPlaysNoClipAndIsIdleAtOnce) {
    PoolSounds* pool = Scene();
    pool->PushShoot("Click");
    EXPECT_EQ(pool->listOfButtonSounds[0]->audSource()->clip, click) << "the first settings with the tag";
    h.RunFor(0.6f);
    // The lower-case tag matches no entry. The reused player must lose its earlier clip, or the
    // old click would sound again.
    pool->PushShoot("click");
    EXPECT_EQ(pool->listOfButtonSounds[0]->audSource()->clip, nullptr);
    h.Step(2);
    EXPECT_EQ(Busy(pool), 0);
}

TEST_F(SoundPoolTest, AtTimeScaleZeroPlayersStayBusyAndNewRequestsMakeNewPlayers) {
    PoolSounds* pool = Scene();
    pool->PushShoot("Click");
    // Release follows scaled time: two seconds of frames do not free a player with a half-second
    // clip. The next request therefore finds none idle and the list grows to 2.
    engine::Time::SetTimeScale(0);
    h.RunFor(2.0f);
    EXPECT_EQ(Busy(pool), 1);
    pool->PushShoot("Click");
    EXPECT_EQ(pool->listOfButtonSounds.size(), 2u);
    engine::Time::SetTimeScale(1);
    h.RunFor(0.6f);
    EXPECT_EQ(Busy(pool), 0);
}

TEST_F(SoundPoolTest, TheBackgroundSoundPlaysOnceThroughThePoolUnlessSwitchedOffAndRepeatsWhenAsked) {
    testsupport::TempFolder folder;
    platform::SettingsStore::SetInstance(std::make_unique<platform::SqliteSettingsStore>(folder / "settings.db"));
    struct Case { bool off; bool repeat; int playersAt1s; int busyAt3s; };
    // The background clip lasts 2 seconds, so a single play is busy at 1 s and idle at 3 s. With
    // repeat, the second play covers the check at 3 s. Switched off, no player is ever taken.
    for (auto c : {Case{false, false, 1, 0}, Case{true, false, 0, 0}, Case{false, true, 1, 1}}) {
        // Stored before the scene is built, so the value is in place when the Sound component
        // starts.
        ASSERT_TRUE(platform::SettingsStore::Instance().SetInt("BG_SOUND_OFF_I", c.off ? 1 : 0).Ok());
        PoolSounds* pool = Scene([&](Object*) {
            auto* s = Object::Create("Music")->AddComponent<Sound>();
            s->offKey = "BG_SOUND_OFF_I";
            s->repeat = c.repeat;
        });
        EXPECT_EQ(PoolSounds::GetInstance(), pool) << "the pool of the scene shown now";
        h.RunFor(1.0f);
        EXPECT_EQ(Busy(pool), c.playersAt1s) << "off " << c.off << " repeat " << c.repeat;
        // When the sound is off the pool has made no players, and reading entry 0 would run past
        // the end of the list.
        if (c.playersAt1s) {
            // The test gives the Sound component no tag or clip, so its own defaults must lead to
            // the "Bg" entry.
            EXPECT_EQ(pool->listOfButtonSounds[0]->audSource()->clip, bg);
        }
        h.RunFor(2.0f);
        EXPECT_EQ(Busy(pool), c.busyAt3s) << "off " << c.off << " repeat " << c.repeat;
    }
}

TEST(SoundFiles, TheAppsClickAndBackgroundSoundDecode) {
    engine::testing::Harness h;
    // The paths are relative, so the test has to run from the directory that contains assets.
    auto clickFile = engine::AudioClip::Load("assets/sounds/click.wav");
    auto bgFile = engine::AudioClip::Load("assets/sounds/bg_calm.wav");
    ASSERT_TRUE(clickFile.Ok());
    ASSERT_TRUE(bgFile.Ok());
    EXPECT_NEAR(clickFile.Value()->length(), 0.06f, 0.01f);
    EXPECT_NEAR(bgFile.Value()->length(), 24.0f, 0.05f);
}

TEST(PoolSounds, GetInstanceFindsThePoolOfTheSceneShownAfterASwitch) {
    auto scene = [](const char* name) {
        // The name is captured by value because the builder runs after the outer lambda has
        // returned.
        return [name](engine::Scene&) { Object::Create(name)->AddComponent<PoolSounds>(); };
    };
    engine::testing::Harness h({{"A", scene("PoolA")}, {"B", scene("PoolB")}, {"Quiet", [](engine::Scene&) { Object::Create("Nothing"); }}});
    h.Step();
    ASSERT_NE(PoolSounds::GetInstance(), nullptr);
    EXPECT_EQ(PoolSounds::GetInstance()->GetObject()->name, "PoolA");
    engine::SceneManager::LoadScene("B");
    h.Step(3);
    ASSERT_NE(PoolSounds::GetInstance(), nullptr);
    EXPECT_EQ(PoolSounds::GetInstance()->GetObject()->name, "PoolB");
    engine::SceneManager::LoadScene("Quiet");
    h.Step(3);
    // The pool found for B must not linger once its scene is gone; callers have to expect null in
    // a scene like this one.
    EXPECT_EQ(PoolSounds::GetInstance(), nullptr) << "a scene without a pool plays nothing";
}
