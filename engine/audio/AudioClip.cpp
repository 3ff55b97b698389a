/*
 * Turns encoded sound bytes into shared clips, either at once or on first use. Load, FromBytes and
 * FromBytesAsync all go through the local Decode, which returns errors without logging them, so
 * the worker thread can run it and leave the log to the main thread. LoadOnFirstUse hands out an
 * empty clip that remembers its path; the first getter to ask for decoded data fills it in through
 * DecodePending.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/sdl/SdlMixer.h"

#include <cassert>
#include <fstream>
#include <iterator>
#include <thread>
#include <utility>

namespace engine {

namespace {

Result<std::shared_ptr<AudioClip>> Decode(std::span<const std::uint8_t> bytes, const std::string& name) {
    Result<DecodedSound> d = SdlMixer::Decode(bytes);
    if (!d) return Result<std::shared_ptr<AudioClip>>::Failure(d.ErrorText());
    DecodedSound& s = d.Value();
    return std::make_shared<AudioClip>(name, std::move(s.chunk), s.length, s.frequency, s.channels, s.frames);
}

void LogFailure(const std::string& name, const std::string& error) {
    LogWarning("The sound \"" + name + "\" could not be decoded: " + error);
}

} // namespace

AudioClip::AudioClip(std::string clipName, std::shared_ptr<void> native, double length, int frequency, int channels,
                     int64_t frames)
    : name(std::move(clipName)), native_(std::move(native)), length_(length), frequency_(frequency), channels_(channels),
      frames_(frames) {}

Result<std::shared_ptr<AudioClip>> AudioClip::Load(const std::filesystem::path& path) {
    // Only the last extension goes: "door.open.ogg" is named "door.open".
    std::string name = path.stem().string();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        LogWarning("The sound file " + path.string() + " could not be opened");
        return Result<std::shared_ptr<AudioClip>>::Failure("cannot open " + path.string());
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto r = Decode(bytes, name);
    if (!r) LogFailure(name, r.ErrorText());
    return r;
}

std::shared_ptr<AudioClip> AudioClip::LoadOnFirstUse(const std::filesystem::path& path) {
    // The zero length and null data stay in place if the later decode fails.
    auto clip = std::make_shared<AudioClip>(path.stem().string(), nullptr, 0, 0, 0, 0);
    clip->pending_ = path;
    return clip;
}

void AudioClip::DecodePending() const {
    assert(MainThread::IsMainThread());
    // The path is emptied before loading, so there is one attempt: after a failure later getters
    // return zeros instead of opening the file and logging again.
    std::filesystem::path path = std::exchange(pending_, {});
    auto r = Load(path);  // logs a failure
    if (!r) return;
    const AudioClip& decoded = *r.Value();
    // Sharing the pointer keeps the decoded data alive once the temporary clip is gone.
    native_ = decoded.native_;
    length_ = decoded.length_;
    frequency_ = decoded.frequency_;
    channels_ = decoded.channels_;
    frames_ = decoded.frames_;
}

Result<std::shared_ptr<AudioClip>> AudioClip::FromBytes(std::span<const std::uint8_t> bytes, std::string name) {
    auto r = Decode(bytes, name);
    if (!r) LogFailure(name, r.ErrorText());
    return r;
}

Future<std::shared_ptr<AudioClip>> AudioClip::FromBytesAsync(std::vector<std::uint8_t> bytes, std::string name) {
    // The mixer is opened here, on the main thread; decoding itself is safe on the worker.
    (void)SdlMixer::OpenForDecoding();
    auto promise = std::make_shared<Promise<std::shared_ptr<AudioClip>>>();
    auto future = promise->GetFuture();
    // The worker owns the bytes and name by move, as this call returns before decoding ends.
    std::thread([promise, bytes = std::move(bytes), name = std::move(name)]() mutable {
        auto r = Decode(bytes, name);
        SdlMixer::ReleaseThreadState();
        // The log is main-thread only: report there, then hand over the result.
        MainThread::Post([promise, r = std::move(r), name]() mutable {
            // Has to read the error before the next line moves the result away.
            if (!r) LogFailure(name, r.ErrorText());
            promise->SetResult(std::move(r));
        });
    }).detach();
    return future;
}

} // namespace engine
