#pragma once
// SilentAudioBackend: plays nothing. The players' timing is the audio system's own, so with this
// backend a clip is "playing" for exactly as long as it would be heard. Used by tests, the
// screen tour and machines without a sound device.

#include "engine/audio/AudioBackend.h"

namespace engine {

class SilentAudioBackend final : public AudioBackend {
public:
    std::string Name() const override { return "silent"; }
    int Start(const AudioClip& clip, double offset, float volume, bool loop) override { return ++lastVoice_; }
    void Pause(int voice) override {}
    void Resume(int voice) override {}
    void Stop(int voice) override {}
    void SetVolume(int voice, float volume) override {}

private:
    int lastVoice_ = 0;
};

} // namespace engine
