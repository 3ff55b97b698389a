#pragma once
// SdlMixer: the process's one SDL2_mixer output, shared by the SDL audio backend and the clip
// decoder. Once open it stays open until the process ends (decoded clips are in its format).
//
//   System  the machine's sound device (SDL's default audio driver)
//   Silent  SDL's "dummy" driver: nothing is heard, but clips decode exactly as they would for
//           a real device; used when there is no device and by the silent backend's clips
//
// Open() succeeds at once when the mixer is already open, on whichever output; but once the
// machine's device failed to open, asking for it again gives that failure, even while the silent
// output stands in for it.
//
// SDL2_mixer itself is loaded at run time (engine/core/SharedLibrary.h), by
// LoadLibraryInBackground() or the first Open(); when it cannot be loaded, every Open() fails with
// the reason, and sounds play silently.

#include "engine/core/Result.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine {

enum class MixerOutput { System, Silent };

struct DecodedSound {
    std::shared_ptr<void> chunk;  // a Mix_Chunk, freed with the last reference
    double length = 0;            // seconds
    int frequency = 0;
    int channels = 0;
    int64_t frames = 0;
};

class SdlMixer {
public:
    static Result<void> Open(MixerOutput output);
    // The output that decoding opens when nothing has opened the mixer yet (Silent at first; the
    // audio system with a sound device prefers System). Opening nothing itself: the device opens
    // with the first sound decoded or played.
    static void Prefer(MixerOutput output);
    // Opens the preferred output when the mixer is not open yet, and the silent one when the
    // machine's device does not open.
    static Result<void> OpenForDecoding();
    // Loads SDL2_mixer on the background thread (opening no output), so that the first sound does
    // not wait on the main thread for the library and the libraries under it. The app calls it
    // once its first frame is on screen.
    static void LoadLibraryInBackground();
    // Frees what SDL keeps for the calling thread (the text of its last error); SDL frees it by
    // itself only for threads it started. A worker thread that decoded calls it before it ends.
    static void ReleaseThreadState();
    static bool IsOpen();
    // True when the open output is the machine's sound device.
    static bool IsOnSystemDevice();

    // Decodes a whole sound into the mixer's format, opening it first (OpenForDecoding) when it is
    // not open yet. Safe on a worker thread once the mixer is open.
    static Result<DecodedSound> Decode(std::span<const std::uint8_t> bytes);

    // ---- playback (main thread; see SdlAudioBackend) ----
    // A free channel (more are added when all are busy).
    static int FreeChannel();
    // Plays `chunk` on `channel` from `offsetSeconds`; the returned chunk (for an offset start)
    // must be kept until the channel stops. Returns false when SDL refused.
    static bool PlayChannel(int channel, const std::shared_ptr<void>& chunk, double offsetSeconds, bool loop,
                            std::shared_ptr<void>* offsetChunk);
    static void PauseChannel(int channel);
    static void ResumeChannel(int channel);
    static void HaltChannel(int channel);
    static void SetChannelVolume(int channel, float volume);
};

} // namespace engine
