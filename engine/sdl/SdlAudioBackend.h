#pragma once
// SdlAudioBackend: sound through SDL2_mixer on the machine's sound device. Each voice is a
// mixer channel; more channels are added when all are busy, so any number of players sound at
// once.

#include "engine/audio/AudioBackend.h"
#include "engine/core/Result.h"

#include <memory>
#include <unordered_map>

namespace engine {

class SdlAudioBackend final : public AudioBackend {
public:
    // Opens the sound device; fails when there is none (the caller falls back to silence).
    static Result<std::unique_ptr<SdlAudioBackend>> Open();
    ~SdlAudioBackend() override;

    std::string Name() const override;
    int Start(const AudioClip& clip, double offset, float volume, bool loop) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;

private:
    SdlAudioBackend() = default;
    struct Voice {
        int channel = -1;
        std::shared_ptr<void> chunk;        // keeps the samples alive while the channel plays
        std::shared_ptr<void> offsetChunk;
    };
    Voice* Find(int voice);

    std::unordered_map<int, Voice> voices_;
    int lastVoice_ = 0;
};

} // namespace engine
