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
    // Decodes bytes (a download, an embedded asset); the format is recognised from the bytes.
    static Result<std::shared_ptr<AudioClip>> FromBytes(std::span<const std::uint8_t> bytes, std::string name);
    // The same on a worker thread, for long clips that would hold up the frame; the result
    // arrives on the main thread.
    static Future<std::shared_ptr<AudioClip>> FromBytesAsync(std::vector<std::uint8_t> bytes, std::string name);

    std::string name;

    // Seconds of sound.
    float length() const { return float(length_); }
    double lengthPrecise() const { return length_; }
    // The decoded form (the output's sample rate and channel count).
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    int64_t samples() const { return frames_; }

    // The backend's decoded data (an SDL2_mixer chunk).
    const std::shared_ptr<void>& NativeData() const { return native_; }

    AudioClip(std::string clipName, std::shared_ptr<void> native, double length, int frequency, int channels, int64_t frames);

private:
    std::shared_ptr<void> native_;
    double length_ = 0;
    int frequency_ = 0;
    int channels_ = 0;
    int64_t frames_ = 0;
};

} // namespace engine
