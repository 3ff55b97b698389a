#pragma once
// AudioBackend: the sound output behind the audio system. The audio system and its players keep
// the timing themselves (position, end of a clip, loops); a backend only makes the sound.
// Main thread only.
//
// Voices are small positive ids; 0 means "no voice" (nothing could play). Calls with an id that
// has ended are ignored.

#include <string>

namespace engine {

class AudioClip;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string Name() const = 0;
    // Starts `clip` `offset` seconds in. With `loop` it repeats from the start once it ends.
    virtual int Start(const AudioClip& clip, double offset, float volume, bool loop) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void Stop(int voice) = 0;
    // 0..1, the player's volume times the overall volume.
    virtual void SetVolume(int voice, float volume) = 0;
};

} // namespace engine
