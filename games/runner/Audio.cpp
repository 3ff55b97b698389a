/*
 * Sets the app-wide listener volume; Awake must read it before any toggle so that OnDestroy
 * restores the right value.
 */
#include "games/runner/Audio.h"

#include "engine/audio/AudioListener.h"

namespace halden::runner {

void Audio::Awake() { volumeBefore_ = engine::AudioListener::volume(); }

void Audio::OnDestroy() { engine::AudioListener::SetVolume(volumeBefore_); }

void Audio::MuteToggle(bool mute) { engine::AudioListener::SetVolume(mute ? 0.0f : 0.5f); }

} // namespace halden::runner
