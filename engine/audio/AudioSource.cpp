/*
 * Tracks a player's position on its own clock and keeps a backend voice in step with it. Play and
 * SetTime start voices; Advance then moves the position, passes on volume changes and handles the
 * clip's end. Enabling registers the source with the current audio system, which calls Advance
 * while it stays registered. Voice 0 means no sound, yet the position still runs.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Unregistering here keeps the system's list of raw pointers from holding a destroyed source.
AudioSource::~AudioSource() {
    StopVoice();
    if (state_.registered)
        if (auto* system = AudioSystem::Current()) system->Unregister(*this);
}

void AudioSource::OnEnable() {
    if (auto* system = AudioSystem::Current()) system->Register(*this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (auto* system = AudioSystem::Current()) system->Unregister(*this);
}

float AudioSource::HeardVolume() const {
    // Volume 0.5 under an overall volume of 0.4 is heard at 0.2.
    return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * AudioListener::volume();
}

void AudioSource::StartVoice(double offset) {
    StopVoice();
    auto* system = AudioSystem::Current();
    if (!system || !state_.playingClip) return;
    float heard = HeardVolume();
    state_.voice = system->Backend().Start(*state_.playingClip, offset, heard, loop);
    state_.voiceFromOffset = offset > 0;
    // Remembered so that Advance calls the backend only when the heard volume changes.
    state_.appliedVolume = heard;
}

void AudioSource::StopVoice() {
    if (state_.voice == 0) return;
    if (auto* system = AudioSystem::Current()) system->Backend().Stop(state_.voice);
    state_.voice = 0;
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        LogWarning("The sound player on " + Name() + " cannot play while it is disabled or hidden");
        return;
    }
    // A position set while stopped is used once; the next Play starts from 0 again.
    double from = state_.startAt.value_or(0);
    state_.startAt.reset();
    StopVoice();
    if (!clip) {
        // Nothing to play: the player is idle at once.
        state_.playing = state_.paused = false;
        state_.time = 0;
        return;
    }
    state_.playing = true;
    state_.paused = false;
    // Kept apart from `clip` so that Advance can notice a reassignment.
    state_.playingClip = clip;
    // Asking the length decodes a clip whose loading was put off. If that fails the length is 0,
    // and the next Advance stops the player, even a looping one.
    state_.time = std::clamp(from, 0.0, clip->lengthPrecise());
    StartVoice(state_.time);
}

void AudioSource::Pause() {
    if (!state_.playing || state_.paused) return;
    state_.paused = true;
    if (auto* system = AudioSystem::Current(); system && state_.voice) system->Backend().Pause(state_.voice);
}

void AudioSource::UnPause() {
    if (!state_.playing || !state_.paused) return;
    state_.paused = false;
    if (auto* system = AudioSystem::Current(); system && state_.voice) system->Backend().Resume(state_.voice);
}

void AudioSource::Stop() {
    StopVoice();
    state_.playing = state_.paused = false;
    state_.time = 0;
    // Forgets a seek made while stopped, so Stop followed by Play starts at 0.
    state_.startAt.reset();
    state_.playingClip.reset();
}

void AudioSource::SetTime(float seconds) {
    // While playing, the limit comes from the clip being heard, as `clip` may already name
    // another.
    const AudioClip* c = state_.playing ? state_.playingClip.get() : clip.get();
    double len = c ? c->lengthPrecise() : 0;
    double t = std::clamp(double(seconds), 0.0, len);
    state_.time = t;
    if (!state_.playing) {
        state_.startAt = t;
        return;
    }
    StartVoice(t);
    // Seeking started a fresh voice, which must be paused again to match the player.
    if (state_.paused)
        if (auto* system = AudioSystem::Current(); system && state_.voice) system->Backend().Pause(state_.voice);
}

void AudioSource::Advance(double seconds) {
    if (!state_.playing) return;
    // Tested before the pause check, so changing the clip also stops a paused player.
    if (clip != state_.playingClip) {
        Stop();
        return;
    }
    if (state_.paused) return;
    auto* system = AudioSystem::Current();
    float heard = HeardVolume();
    if (heard != state_.appliedVolume && system && state_.voice) {
        system->Backend().SetVolume(state_.voice, heard);
        state_.appliedVolume = heard;
    }
    const double len = state_.playingClip->lengthPrecise();
    state_.time += seconds;
    if (state_.time < len) return;
    if (!loop || len <= 0) {
        Stop();
        return;
    }
    // Keeps the overshoot: with a 2 s clip, 1.9 s plus a 0.3 s frame gives 2.2, which wraps to
    // 0.2. A frame longer than the clip wraps correctly too.
    state_.time = std::fmod(state_.time, len);
    // A voice that began inside the clip plays to the end once; the loop goes on from the top.
    if (state_.voiceFromOffset) StartVoice(state_.time);
}

} // namespace engine
