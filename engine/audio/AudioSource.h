#pragma once
// AudioSource: a player of one clip at a time. Several sources play at once.
//
//   Play()      from the start (or from a position set with SetTime while stopped)
//   Pause()     keeps the position; isPlaying() is false until UnPause()
//   Stop()      back to the start
//   SetTime(s)  seeks, while playing, paused or stopped
//
// Timing: the position advances with real time (not the time scale) by each frame's real
// duration, starting with the frame after Play(). A clip that does not loop stops at its
// length (isPlaying() false, position back to 0); a looping one starts over. Changing `clip`
// while playing stops the player. With `playOnAwake` the source plays its clip each time it is
// enabled; disabling or hiding it stops it.
//
// The heard volume is volume × AudioListener::volume() (0 when muted). Main thread only.

#include "engine/core/Component.h"

#include <memory>
#include <optional>

namespace engine {

class AudioClip;

class AudioSource : public Component {
public:
    AudioSource() = default;
    AudioSource(const AudioSource&) = default;
    ~AudioSource() override;
    const char* TypeName() const override { return "AudioSource"; }

    std::shared_ptr<AudioClip> clip;
    float volume = 1;  // 0..1
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;

    void Play();
    void Pause();
    void UnPause();
    void Stop();

    bool isPlaying() const { return state_.playing && !state_.paused; }
    bool isPaused() const { return state_.playing && state_.paused; }
    // Seconds into the clip.
    float time() const { return float(state_.time); }
    void SetTime(float seconds);

    // The audio system's clock: `seconds` of real time went by.
    void Advance(double seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;

    float HeardVolume() const;
    void StartVoice(double offset);
    void StopVoice();

    // Playback state; a copy of the source starts stopped.
    struct State {
        bool playing = false;
        bool paused = false;
        double time = 0;
        std::optional<double> startAt;  // a seek while stopped
        std::shared_ptr<AudioClip> playingClip;
        int voice = 0;
        bool voiceFromOffset = false;   // the voice began inside the clip (loops restart it)
        float appliedVolume = -1;
        bool registered = false;
        State() = default;
        State(const State&) {}
        State& operator=(const State&) { return *this; }
    };
    State state_;
};

} // namespace engine
