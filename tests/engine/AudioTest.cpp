// Audio: clips decoded from generated WAV files, and the players' timing (silent backend, and the
// SDL2_mixer backend on SDL's silent output).

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/sdl/SdlMixer.h"
#include "engine/testing/Harness.h"
#include "tests/platform/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace engine;
using engine::testing::Harness;

// A 16-bit PCM WAV file: a 440 Hz tone of `frames` sample frames.
std::vector<std::uint8_t> MakeWav(int rate, int channels, int frames) {
    std::vector<std::uint8_t> out;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(std::uint8_t(v));
        out.push_back(std::uint8_t(v >> 8));
    };
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    const uint32_t dataBytes = uint32_t(frames) * uint32_t(channels) * 2;
    tag("RIFF");
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(uint16_t(channels));
    u32(uint32_t(rate));
    u32(uint32_t(rate * channels * 2));
    u16(uint16_t(channels * 2));
    u16(16);
    tag("data");
    u32(dataBytes);
    for (int f = 0; f < frames; ++f) {
        auto s = int16_t(8000 * std::sin(2 * 3.14159265 * 440 * f / rate));
        for (int c = 0; c < channels; ++c) u16(uint16_t(s));
    }
    return out;
}

std::shared_ptr<AudioClip> ClipOf(float seconds, const std::string& name = "tone") {
    const int rate = 44100;
    auto clip = AudioClip::FromBytes(MakeWav(rate, 2, int(seconds * rate)), name);
    EXPECT_TRUE(clip.Ok()) << clip.ErrorText();
    return clip.Ok() ? clip.Value() : nullptr;
}

// A scene with one player (not playing on its own).
AudioSource* LoadPlayer(Harness& h, std::shared_ptr<AudioClip> clip, bool loop = false) {
    AudioSource* source = nullptr;
    h.Load([&](Scene&) {
        Object* o = Object::Create("Player");
        source = o->AddComponent<AudioSource>();
        source->clip = std::move(clip);
        source->loop = loop;
        source->playOnAwake = false;
    });
    return source;
}

// Frames of 1/8 s: exact in binary, so positions compare exactly.
constexpr float kFrame = 0.125f;

// ---- clips ----

struct WavCase {
    int rate, channels, frames;
    double seconds;
};

void PrintTo(const WavCase& c, std::ostream* os) { *os << c.rate << " Hz, " << c.channels << " channels, " << c.frames << " frames"; }

class ClipLength : public ::testing::TestWithParam<WavCase> {};

TEST_P(ClipLength, ComesFromTheDecodedSamples) {
    const WavCase& c = GetParam();
    testsupport::TempFolder folder;
    auto path = folder / "Campana.wav";
    {
        auto bytes = MakeWav(c.rate, c.channels, c.frames);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    auto clip = AudioClip::Load(path);
    ASSERT_TRUE(clip.Ok()) << clip.ErrorText();
    EXPECT_EQ(clip.Value()->name, "Campana");
    // Other rates are resampled to the output's rate, which may round by a sample or two.
    EXPECT_NEAR(clip.Value()->length(), c.seconds, c.rate == clip.Value()->frequency() ? 1e-6 : 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Audio, ClipLength,
                         ::testing::Values(WavCase{44100, 2, 88200, 2.0}, WavCase{44100, 1, 11025, 0.25},
                                           WavCase{22050, 1, 11025, 0.5}, WavCase{8000, 2, 12000, 1.5}));

TEST(Audio, UndecodableBytesAreAFailureLoggedOnce) {
    LogCapture log;
    std::vector<std::uint8_t> junk(1000, 0x5A);
    auto clip = AudioClip::FromBytes(junk, "roto");
    EXPECT_FALSE(clip.Ok());
    auto warnings = log.Messages(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].rfind("The sound \"roto\" could not be decoded", 0), 0u) << warnings[0];

    EXPECT_FALSE(AudioClip::Load("/nonexistent/folder/missing.ogg").Ok());
}

// A clip loaded for first use reads its file only then: written after the call, the file is still
// the one decoded; a file that is missing is logged when the clip is first used, not before.
TEST(Audio, AClipLoadedForFirstUseIsReadAndDecodedThen) {
    testsupport::TempFolder folder;
    LogCapture log;
    auto later = AudioClip::LoadOnFirstUse(folder / "Gong.wav");
    auto missing = AudioClip::LoadOnFirstUse(folder / "Nada.wav");
    EXPECT_EQ(later->name, "Gong");
    {
        auto bytes = MakeWav(44100, 2, 44100 / 4);
        std::ofstream(folder / "Gong.wav", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    EXPECT_TRUE(log.Messages(LogLevel::Warning).empty());
    EXPECT_DOUBLE_EQ(later->lengthPrecise(), 0.25);
    EXPECT_TRUE(later->NativeData());

    EXPECT_EQ(missing->length(), 0.0f);
    EXPECT_FALSE(missing->NativeData());
    EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 1u) << "logged once, at the first use";
}

// The audio system of a machine with sound opens the device with the first sound, not when it is
// made; clips decoded before that are decoded for the device's output.
TEST(Audio, TheSoundOutputOpensWithTheFirstSound) {
    if (SdlMixer::IsOpen()) GTEST_SKIP() << "the mixer was opened by an earlier test of this process";
    Harness h;
    AudioSystem mixer(AudioSystemOptions{.silent = false});
    h.GetEngine().AddSystem(&mixer);
    EXPECT_FALSE(SdlMixer::IsOpen());
    AudioSource* source = LoadPlayer(h, ClipOf(0.5f), /*loop*/ false);
    EXPECT_TRUE(SdlMixer::IsOpen()) << "decoding the clip opened the output";
    source->Play();
    // The tests run with SDL's dummy driver: the machine's output is SDL's silent one.
    EXPECT_FALSE(mixer.IsSilent());
    EXPECT_EQ(mixer.Backend().Name(), "sdl-mixer (silent output)");
    h.Step(3, kFrame);
    EXPECT_TRUE(source->isPlaying());
    h.GetEngine().RemoveSystem(&mixer);
    h.GetEngine().Shutdown();
}

TEST(Audio, DecodingOnAWorkerDeliversTheClipOnTheMainThread) {
    Harness h;  // the main thread's queue
    auto future = AudioClip::FromBytesAsync(MakeWav(44100, 2, 44100 / 2), "fondo");
    auto clip = testsupport::Await(future);
    ASSERT_TRUE(clip.Ok()) << clip.ErrorText();
    EXPECT_DOUBLE_EQ(clip.Value()->lengthPrecise(), 0.5);
    EXPECT_EQ(clip.Value()->name, "fondo");
}

// ---- timing ----

TEST(Audio, APlayerStopsAtTheClipsLengthAndGoesBackToTheStart) {
    Harness h;
    AudioSource* source = LoadPlayer(h, ClipOf(0.5f));
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);
    h.Step(3, kFrame);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.375f);
    h.Step(1, kFrame);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);
}

TEST(Audio, PlayersKeepRealTimeWhileTheGameIsFrozen) {
    Harness h;
    AudioSource* source = LoadPlayer(h, ClipOf(1.0f));
    Time::SetTimeScale(0);
    source->Play();
    h.Step(4, kFrame);
    EXPECT_FLOAT_EQ(source->time(), 0.5f);
}

TEST(Audio, ALoopingPlayerStartsOverAndKeepsPlaying) {
    Harness h;
    AudioSource* source = LoadPlayer(h, ClipOf(0.5f), /*loop*/ true);
    source->Play();
    h.Step(6, kFrame);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    source->loop = false;
    h.Step(2, kFrame);
    EXPECT_FALSE(source->isPlaying());
}

TEST(Audio, SeekingMovesThePositionWhetherPlayingPausedOrStopped) {
    Harness h;
    AudioSource* source = LoadPlayer(h, ClipOf(1.0f));
    // Stopped: the next Play starts there.
    source->SetTime(0.25f);
    source->Play();
    h.Step(1, kFrame);
    EXPECT_FLOAT_EQ(source->time(), 0.375f);

    // Playing.
    source->SetTime(0.75f);
    h.Step(1, kFrame);
    EXPECT_FLOAT_EQ(source->time(), 0.875f);

    // Paused: the position holds, and moves only by seeking.
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    h.Step(2, kFrame);
    EXPECT_FLOAT_EQ(source->time(), 0.875f);
    source->SetTime(0.5f);
    source->UnPause();
    h.Step(3, kFrame);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.875f);
    h.Step(1, kFrame);
    EXPECT_FALSE(source->isPlaying());

    // Past the end is the end.
    source->SetTime(5);
    EXPECT_FLOAT_EQ(source->time(), 1.0f);
}

TEST(Audio, StopAndPlayStartFromTheBeginning) {
    Harness h;
    AudioSource* source = LoadPlayer(h, ClipOf(1.0f));
    source->Play();
    h.Step(2, kFrame);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);
    source->Play();
    h.Step(1, kFrame);
    source->Play();  // again while playing: from the top
    EXPECT_EQ(source->time(), 0);
}

TEST(Audio, PlayOnAwakePlaysOnEachShowingAndHidingStops) {
    Harness h;
    auto clip = ClipOf(2.0f);
    AudioSource* source = nullptr;
    h.Load([&](Scene&) {
        source = Object::Create("Music")->AddComponent<AudioSource>();
        source->clip = clip;
    });
    EXPECT_TRUE(source->isPlaying());
    h.Step(2, kFrame);
    source->GetObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->GetObject()->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);
}

TEST(Audio, SeveralPlayersSoundAtOnceEachWithItsOwnClock) {
    Harness h;
    auto shortClip = ClipOf(0.25f, "click");
    auto longClip = ClipOf(1.0f, "bg");
    std::vector<AudioSource*> players;
    h.Load([&](Scene&) {
        for (int i = 0; i < 3; ++i) {
            auto* s = Object::Create("Shot" + std::to_string(i))->AddComponent<AudioSource>();
            s->playOnAwake = false;
            s->clip = i == 2 ? longClip : shortClip;
            players.push_back(s);
        }
    });
    players[0]->Play();
    h.Step(1, kFrame);
    players[1]->Play();
    players[2]->Play();
    auto* system = AudioSystem::Current();
    EXPECT_EQ(system->PlayingCount(), 3u);
    h.Step(1, kFrame);
    EXPECT_EQ(system->PlayingCount(), 2u);  // the first click is over
    h.Step(1, kFrame);
    EXPECT_EQ(system->PlayingCount(), 1u);
    EXPECT_TRUE(players[2]->isPlaying());
}

TEST(Audio, ChangingTheClipStopsThePlayerAndNoClipPlaysNothing) {
    Harness h;
    AudioSource* source = LoadPlayer(h, ClipOf(1.0f));
    source->Play();
    source->clip = ClipOf(1.0f, "other");
    h.Step(1, kFrame);
    EXPECT_FALSE(source->isPlaying());

    source->clip = nullptr;
    source->Play();
    EXPECT_FALSE(source->isPlaying());
}

TEST(Audio, TheOverallVolumeIsClampedAndResetByANewEngine) {
    {
        Harness h;
        AudioListener::SetVolume(1.5f);
        EXPECT_EQ(AudioListener::volume(), 1.0f);
        AudioListener::SetVolume(0);
        EXPECT_EQ(AudioListener::volume(), 0.0f);
    }
    Harness h;
    EXPECT_EQ(AudioListener::volume(), 1.0f);
}

// The mixer backend keeps the same timing, including offset starts and loops. It plays on SDL's
// silent output here (opened first, the mixer stays on it), so the test needs no sound card.
TEST(Audio, TheMixerBackendPlaysWithTheSameTiming) {
    ASSERT_TRUE(SdlMixer::Open(MixerOutput::Silent).Ok());
    Harness h;
    AudioSystem mixer(AudioSystemOptions{.silent = false});
    ASSERT_FALSE(mixer.IsSilent());
    h.GetEngine().AddSystem(&mixer);
    EXPECT_EQ(mixer.Backend().Name(), "sdl-mixer (silent output)");

    AudioSource* source = LoadPlayer(h, ClipOf(0.5f), /*loop*/ true);
    source->Play();
    source->SetTime(0.25f);
    h.Step(3, kFrame);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.125f);
    source->Pause();
    source->UnPause();
    source->loop = false;
    h.Step(3, kFrame);
    EXPECT_FALSE(source->isPlaying());
    h.GetEngine().RemoveSystem(&mixer);
    // The scene's players go before the mixer backend does.
    h.GetEngine().Shutdown();
}

} // namespace
