#include "engine/sdl/SdlMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace engine {

namespace {

std::mutex openMutex;
bool open = false;
bool onSystem = false;

void CloseAtExit() {
    if (!open) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open = false;
}

Result<void> OpenOn(const char* driver) {
    if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    int initialised = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (initialised != 0) return Result<void>::Failure(std::string("no audio driver: ") + SDL_GetError());
    // 1024 frames a buffer (23 ms): a sound starts at most that late after its tap, and closing
    // the device waits at most about that long for SDL's audio thread to finish its buffer.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::string error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Result<void>::Failure("the sound device did not open: " + error);
    }
    // The decoders of compressed formats; WAV needs none. A missing one only limits the formats.
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    Mix_AllocateChannels(16);
    return Result<void>::Success();
}

int BytesPerSample(Uint16 format) { return SDL_AUDIO_BITSIZE(format) / 8; }

} // namespace

Result<void> SdlMixer::Open(MixerOutput output) {
    std::lock_guard lock(openMutex);
    if (open) return Result<void>::Success();
    Result<void> r = OpenOn(output == MixerOutput::Silent ? "dummy" : nullptr);
    if (!r) return r;
    open = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    onSystem = output == MixerOutput::System && driver && std::string(driver) != "dummy";
    static bool registered = false;
    if (!registered) {
        registered = true;
        std::atexit(CloseAtExit);
    }
    return r;
}

bool SdlMixer::IsOpen() {
    std::lock_guard lock(openMutex);
    return open;
}

bool SdlMixer::IsOnSystemDevice() {
    std::lock_guard lock(openMutex);
    return open && onSystem;
}

Result<DecodedSound> SdlMixer::Decode(std::span<const std::uint8_t> bytes) {
    if (!IsOpen())
        if (Result<void> r = Open(MixerOutput::Silent); !r) return Result<DecodedSound>::Failure(r.ErrorText());
    if (bytes.empty()) return Result<DecodedSound>::Failure("no data");
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return Result<DecodedSound>::Failure(SDL_GetError());
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk) return Result<DecodedSound>::Failure(Mix_GetError());
    // The mixer converts into a buffer sized for the worst case of the conversion (many times the
    // converted samples for a slow mono clip played in stereo at 44.1 kHz) and keeps all of it;
    // the clip keeps only its samples.
    if (chunk->allocated && chunk->abuf && chunk->alen > 0)
        if (auto* fitted = static_cast<Uint8*>(SDL_realloc(chunk->abuf, chunk->alen))) chunk->abuf = fitted;
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    DecodedSound out;
    out.chunk = std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
    out.frequency = frequency;
    out.channels = channels;
    const int frameBytes = std::max(1, BytesPerSample(format) * channels);
    out.frames = int64_t(chunk->alen) / frameBytes;
    out.length = frequency > 0 ? double(out.frames) / frequency : 0;
    return out;
}

int SdlMixer::FreeChannel() {
    int channel = Mix_GroupAvailable(-1);
    if (channel >= 0) return channel;
    int count = Mix_AllocateChannels(-1);
    Mix_AllocateChannels(std::max(16, count * 2));
    return count;
}

bool SdlMixer::PlayChannel(int channel, const std::shared_ptr<void>& chunk, double offsetSeconds, bool loop,
                           std::shared_ptr<void>* offsetChunk) {
    auto* full = static_cast<Mix_Chunk*>(chunk.get());
    Mix_Chunk* play = full;
    offsetChunk->reset();
    if (offsetSeconds > 0) {
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&frequency, &format, &channels);
        const int frameBytes = std::max(1, BytesPerSample(format) * channels);
        Uint32 skip = Uint32(offsetSeconds * frequency) * Uint32(frameBytes);
        if (skip >= full->alen) return false;
        // A chunk that points into the full one's samples (it owns nothing).
        play = Mix_QuickLoad_RAW(full->abuf + skip, full->alen - skip);
        if (!play) return false;
        *offsetChunk = std::shared_ptr<void>(play, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
        // An offset start plays to the end once; the player restarts the loop from the top.
        loop = false;
    }
    return Mix_PlayChannel(channel, play, loop ? -1 : 0) >= 0;
}

void SdlMixer::PauseChannel(int channel) { Mix_Pause(channel); }
void SdlMixer::ResumeChannel(int channel) { Mix_Resume(channel); }
void SdlMixer::HaltChannel(int channel) { Mix_HaltChannel(channel); }
void SdlMixer::SetChannelVolume(int channel, float volume) {
    Mix_Volume(channel, int(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
}

} // namespace engine
