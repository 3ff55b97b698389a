#include "engine/sdl/SdlMixer.h"

#include "engine/core/Background.h"
#include "engine/core/SharedLibrary.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace engine {

namespace {

// SDL2_mixer and its decoders (and their synthesiser, sound-server and codec libraries), opened at
// run time instead of being linked (the first frame plays nothing): on the background thread
// once the app's first frame is shown, or by the first sound, whichever comes first.
struct MixerLibrary {
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_Init) Init = nullptr;
    decltype(&Mix_Quit) Quit = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_GroupAvailable) GroupAvailable = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_Pause) Pause = nullptr;
    decltype(&Mix_Resume) Resume = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    std::string error;
};

const MixerLibrary& Mix() {
    static const MixerLibrary library = [] {
        MixerLibrary m;
        if (const SharedLibrary* lib = SharedLibrary::Open("libSDL2_mixer-2.0.so.0", &m.error))
            (void)(lib->Bind(m.OpenAudio, "Mix_OpenAudio", &m.error) && lib->Bind(m.CloseAudio, "Mix_CloseAudio", &m.error) &&
                   lib->Bind(m.Init, "Mix_Init", &m.error) && lib->Bind(m.Quit, "Mix_Quit", &m.error) &&
                   lib->Bind(m.AllocateChannels, "Mix_AllocateChannels", &m.error) &&
                   lib->Bind(m.QuerySpec, "Mix_QuerySpec", &m.error) && lib->Bind(m.LoadWAV_RW, "Mix_LoadWAV_RW", &m.error) &&
                   lib->Bind(m.QuickLoad_RAW, "Mix_QuickLoad_RAW", &m.error) &&
                   lib->Bind(m.FreeChunk, "Mix_FreeChunk", &m.error) &&
                   lib->Bind(m.GroupAvailable, "Mix_GroupAvailable", &m.error) &&
                   lib->Bind(m.PlayChannel, "Mix_PlayChannel", &m.error) && lib->Bind(m.Pause, "Mix_Pause", &m.error) &&
                   lib->Bind(m.Resume, "Mix_Resume", &m.error) && lib->Bind(m.HaltChannel, "Mix_HaltChannel", &m.error) &&
                   lib->Bind(m.Volume, "Mix_Volume", &m.error));
        return m;
    }();
    return library;
}

std::mutex openMutex;
bool open = false;
bool onSystem = false;
MixerOutput preferred = MixerOutput::Silent;
std::string systemFailure;  // why the machine's device did not open, once it was tried

void CloseAtExit() {
    if (!open) return;
    Mix().HaltChannel(-1);
    Mix().CloseAudio();
    Mix().Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open = false;
}

Result<void> OpenOn(const char* driver) {
    if (!Mix().error.empty()) return Result<void>::Failure(Mix().error);
    if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    int initialised = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (initialised != 0) return Result<void>::Failure(std::string("no audio driver: ") + SDL_GetError());
    // 1024 frames a buffer (23 ms): a sound starts at most that late after its tap, and closing
    // the device waits at most about that long for SDL's audio thread to finish its buffer.
    if (Mix().OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::string error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Result<void>::Failure("the sound device did not open: " + error);
    }
    // The decoders of compressed formats; WAV needs none. A missing one only limits the formats.
    Mix().Init(MIX_INIT_OGG | MIX_INIT_MP3);
    Mix().AllocateChannels(16);
    return Result<void>::Success();
}

int BytesPerSample(Uint16 format) { return SDL_AUDIO_BITSIZE(format) / 8; }

Result<void> OpenLocked(MixerOutput output) {
    if (open) {
        // The silent output stands in for a device that failed: that failure is still the answer.
        if (output == MixerOutput::System && !onSystem && !systemFailure.empty()) return Result<void>::Failure(systemFailure);
        return Result<void>::Success();
    }
    Result<void> r = OpenOn(output == MixerOutput::Silent ? "dummy" : nullptr);
    if (!r) {
        if (output == MixerOutput::System) systemFailure = r.ErrorText();
        return r;
    }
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

} // namespace

Result<void> SdlMixer::Open(MixerOutput output) {
    std::lock_guard lock(openMutex);
    return OpenLocked(output);
}

void SdlMixer::Prefer(MixerOutput output) {
    std::lock_guard lock(openMutex);
    preferred = output;
}

Result<void> SdlMixer::OpenForDecoding() {
    std::lock_guard lock(openMutex);
    if (open) return Result<void>::Success();
    if (preferred == MixerOutput::System)
        if (OpenLocked(MixerOutput::System)) return Result<void>::Success();
    return OpenLocked(MixerOutput::Silent);
}

void SdlMixer::LoadLibraryInBackground() {
    Background::Post([] { (void)Mix(); });
}

void SdlMixer::ReleaseThreadState() { SDL_TLSCleanup(); }

bool SdlMixer::IsOpen() {
    std::lock_guard lock(openMutex);
    return open;
}

bool SdlMixer::IsOnSystemDevice() {
    std::lock_guard lock(openMutex);
    return open && onSystem;
}

Result<DecodedSound> SdlMixer::Decode(std::span<const std::uint8_t> bytes) {
    if (Result<void> r = OpenForDecoding(); !r) return Result<DecodedSound>::Failure(r.ErrorText());
    if (bytes.empty()) return Result<DecodedSound>::Failure("no data");
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return Result<DecodedSound>::Failure(SDL_GetError());
    // Closed here rather than by the mixer, which leaves it open when it finds no decoder for the
    // bytes.
    Mix_Chunk* chunk = Mix().LoadWAV_RW(rw, 0);
    SDL_RWclose(rw);
    if (!chunk) return Result<DecodedSound>::Failure(Mix_GetError());
    // The mixer converts into a buffer sized for the worst case of the conversion (many times the
    // converted samples for a slow mono clip played in stereo at 44.1 kHz) and keeps all of it;
    // the clip keeps only its samples.
    if (chunk->allocated && chunk->abuf && chunk->alen > 0)
        if (auto* fitted = static_cast<Uint8*>(SDL_realloc(chunk->abuf, chunk->alen))) chunk->abuf = fitted;
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix().QuerySpec(&frequency, &format, &channels);
    DecodedSound out;
    out.chunk = std::shared_ptr<void>(chunk, [](void* c) { Mix().FreeChunk(static_cast<Mix_Chunk*>(c)); });
    out.frequency = frequency;
    out.channels = channels;
    const int frameBytes = std::max(1, BytesPerSample(format) * channels);
    out.frames = int64_t(chunk->alen) / frameBytes;
    out.length = frequency > 0 ? double(out.frames) / frequency : 0;
    return out;
}

int SdlMixer::FreeChannel() {
    int channel = Mix().GroupAvailable(-1);
    if (channel >= 0) return channel;
    int count = Mix().AllocateChannels(-1);
    Mix().AllocateChannels(std::max(16, count * 2));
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
        Mix().QuerySpec(&frequency, &format, &channels);
        const int frameBytes = std::max(1, BytesPerSample(format) * channels);
        Uint32 skip = Uint32(offsetSeconds * frequency) * Uint32(frameBytes);
        if (skip >= full->alen) return false;
        // A chunk that points into the full one's samples (it owns nothing).
        play = Mix().QuickLoad_RAW(full->abuf + skip, full->alen - skip);
        if (!play) return false;
        *offsetChunk = std::shared_ptr<void>(play, [](void* c) { Mix().FreeChunk(static_cast<Mix_Chunk*>(c)); });
        // An offset start plays to the end once; the player restarts the loop from the top.
        loop = false;
    }
    return Mix().PlayChannel(channel, play, loop ? -1 : 0) >= 0;
}

void SdlMixer::PauseChannel(int channel) { Mix().Pause(channel); }
void SdlMixer::ResumeChannel(int channel) { Mix().Resume(channel); }
void SdlMixer::HaltChannel(int channel) { Mix().HaltChannel(channel); }
void SdlMixer::SetChannelVolume(int channel, float volume) {
    Mix().Volume(channel, int(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
}

} // namespace engine
