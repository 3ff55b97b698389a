#pragma once
// AudioSystem: the engine's audio service (an EngineSystem). It owns the sound output (the
// SDL2_mixer backend, or the silent one), opened with the first sound, and is the clock of every
// AudioSource: at the start of each frame, in the input phase, it advances the playing sources by
// the frame's real duration, ends the clips that are over and applies volume changes.
//
// With `silent`, or when no sound device can be opened (logged once), the silent backend is used;
// the timing is the same either way.

#include "engine/core/Engine.h"

#include <memory>
#include <vector>

namespace engine {

class AudioBackend;
class AudioSource;

struct AudioSystemOptions {
    bool silent = true;
};

class AudioSystem final : public EngineSystem {
public:
    explicit AudioSystem(const AudioSystemOptions& options = {});
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The audio system of the running engine, or nullptr.
    static AudioSystem* Current();

    // The sound output, opened on the first call (the first sound): the SDL2_mixer backend, or
    // the silent one.
    AudioBackend& Backend() const;
    bool IsSilent() const;

    // Before the other services, so that players started later in the frame begin at 0.
    int Order() const override { return -100; }
    void OnInput() override;

    // ---- for the players ----
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    size_t PlayingCount() const;

private:
    bool wantsDevice_ = false;
    mutable std::unique_ptr<AudioBackend> backend_;
    mutable bool silent_ = true;
    std::vector<AudioSource*> sources_;
    AudioSystem* previous_ = nullptr;
};

} // namespace engine
