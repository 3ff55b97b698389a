#pragma once
// AudioClip: a decoded sound (WAV, Ogg Vorbis, MP3, or any format SDL2_mixer decodes), shared by
// the players that play it. Clips are assets: scenes hold them through std::shared_ptr, and a
// copy of a player (Instantiate) shares the same clip.
//
// Decoding needs no sound device: without one the clip is decoded for SDL's silent output, so its
// length is right in tests and on machines without sound. A failure to decode is an expected
// failure: it is logged once here and returned.

#include "engine/core/Future.h"
#include "engine/core/Result.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // Loads and decodes a file; the clip's name is the file name without its extension.
    static Result<std::shared_ptr<AudioClip>> Load(const std::filesystem::path& path);
    // The same, but the file is read and decoded when the clip is first used (its length asked,
    // or a player starting it), not now: a scene can hold its sounds without opening the sound
    // output before its first frame. A file that cannot be read or decoded is logged then, and
    // the clip stays silent (length 0, no data). Main thread only.
    static std::shared_ptr<AudioClip> LoadOnFirstUse(const std::filesystem::path& path);
    // Decodes bytes (a download, an embedded asset); the format is recognised from the bytes.
    static Result<std::shared_ptr<AudioClip>> FromBytes(std::span<const std::uint8_t> bytes, std::string name);
    // The same on a worker thread, for long clips that would hold up the frame; the result
    // arrives on the main thread.
    static Future<std::shared_ptr<AudioClip>> FromBytesAsync(std::vector<std::uint8_t> bytes, std::string name);

    std::string name;

    // Seconds of sound.
    float length() const { return float(Decoded().length_); }
    double lengthPrecise() const { return Decoded().length_; }
    // The decoded form (the output's sample rate and channel count).
    int frequency() const { return Decoded().frequency_; }
    int channels() const { return Decoded().channels_; }
    int64_t samples() const { return Decoded().frames_; }

    // The backend's decoded data (an SDL2_mixer chunk).
    const std::shared_ptr<void>& NativeData() const { return Decoded().native_; }

    AudioClip(std::string clipName, std::shared_ptr<void> native, double length, int frequency, int channels, int64_t frames);

private:
    // The clip itself, after reading and decoding its file first when that was put off.
    const AudioClip& Decoded() const {
        if (!pending_.empty()) DecodePending();
        return *this;
    }
    void DecodePending() const;

    mutable std::filesystem::path pending_;  // the file still to decode (LoadOnFirstUse)
    mutable std::shared_ptr<void> native_;
    mutable double length_ = 0;
    mutable int frequency_ = 0;
    mutable int channels_ = 0;
    mutable int64_t frames_ = 0;
};

} // namespace engine
