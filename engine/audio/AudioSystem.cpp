/*
 * Opens the sound output on demand and advances the registered sources with real time.
 * Constructing a system makes it the current one and destroying it brings back its predecessor, so
 * systems are meant to nest. Sources reach it through Current().
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/sdl/SdlAudioBackend.h"
#include "engine/sdl/SdlMixer.h"

#include <algorithm>

namespace engine {

namespace {
AudioSystem* current = nullptr;
} // namespace

AudioSystem::AudioSystem(const AudioSystemOptions& options) : wantsDevice_(!options.silent), previous_(current) {
    // The device itself opens with the first sound (Backend()), not here: starting costs nothing.
    if (wantsDevice_) SdlMixer::Prefer(MixerOutput::System);
    // The volume is process-wide, so without this a value set under an earlier system would carry
    // over.
    AudioListener::SetVolume(1);
    current = this;
}

AudioBackend& AudioSystem::Backend() const {
    if (backend_) return *backend_;
    if (wantsDevice_) {
        auto opened = SdlAudioBackend::Open();
        if (opened) {
            backend_ = std::move(opened).Value();
            silent_ = false;
        } else {
            LogWarning("No sound device (" + opened.ErrorText() + "); sounds play silently");
        }
    }
    // The silent backend is stored like a real one, so a failed opening is not retried on every
    // call.
    if (!backend_) backend_ = std::make_unique<SilentAudioBackend>();
    return *backend_;
}

bool AudioSystem::IsSilent() const {
    (void)Backend();
    // Known only once the backend has been chosen, so asking may open the device.
    return silent_;
}

AudioSystem::~AudioSystem() {
    // Players that outlive the service (an engine torn down before its scene) keep quiet.
    for (AudioSource* s : sources_) {
        // With both cleared, a source destroyed later neither unregisters nor sends its old voice
        // id to another system's backend.
        s->state_.registered = false;
        s->state_.voice = 0;
    }
    if (current == this) current = previous_;
}

AudioSystem* AudioSystem::Current() { return current; }

void AudioSystem::OnInput() {
    const double dt = Time::unscaledDeltaTime();
    // Walks a copy and looks each source up again, so one unregistered along the way is skipped
    // and one added waits for the next frame.
    for (AudioSource* s : std::vector(sources_))
        if (std::find(sources_.begin(), sources_.end(), s) != sources_.end()) s->Advance(dt);
}

void AudioSystem::Register(AudioSource& source) {
    if (source.state_.registered) return;
    source.state_.registered = true;
    sources_.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
    if (!source.state_.registered) return;
    source.state_.registered = false;
    std::erase(sources_, &source);
}

size_t AudioSystem::PlayingCount() const {
    // Paused players are not counted.
    return size_t(std::count_if(sources_.begin(), sources_.end(), [](AudioSource* s) { return s->isPlaying(); }));
}

} // namespace engine
