/*
 * Plays clips on mixer channels and gives the caller integer ids, which voices_ maps to channels.
 * Channels are reused while ids count up, so a call with an id that is no longer listed does
 * nothing. A voice that ends by itself stays listed until it is stopped or Start gets its channel
 * again.
 */
#include "engine/sdl/SdlAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/sdl/SdlMixer.h"

namespace engine {

Result<std::unique_ptr<SdlAudioBackend>> SdlAudioBackend::Open() {
    if (Result<void> r = SdlMixer::Open(MixerOutput::System); !r) return Result<std::unique_ptr<SdlAudioBackend>>::Failure(r.ErrorText());
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend());
}

SdlAudioBackend::~SdlAudioBackend() {
    // This runs before voices_ is destroyed, so the channels stop while their samples still exist.
    for (auto& [id, v] : voices_) SdlMixer::HaltChannel(v.channel);
}

std::string SdlAudioBackend::Name() const { return SdlMixer::IsOnSystemDevice() ? "sdl-mixer" : "sdl-mixer (silent output)"; }

SdlAudioBackend::Voice* SdlAudioBackend::Find(int voice) {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

int SdlAudioBackend::Start(const AudioClip& clip, double offset, float volume, bool loop) {
    // 0 means that nothing was started; real ids begin at 1, because lastVoice_ is incremented
    // before use.
    if (!clip.NativeData()) return 0;
    int channel = SdlMixer::FreeChannel();
    // A channel that ended by itself may still be listed for an older voice: that voice is over.
    std::erase_if(voices_, [channel](const auto& kv) { return kv.second.channel == channel; });
    Voice v;
    v.channel = channel;
    v.chunk = clip.NativeData();
    // The volume is set before playing, so the sound does not begin at the level left by the
    // channel's previous voice.
    SdlMixer::SetChannelVolume(channel, volume);
    if (!SdlMixer::PlayChannel(channel, v.chunk, offset, loop, &v.offsetChunk)) return 0;
    int id = ++lastVoice_;
    voices_.emplace(id, std::move(v));
    return id;
}

void SdlAudioBackend::Pause(int voice) {
    if (Voice* v = Find(voice)) SdlMixer::PauseChannel(v->channel);
}

void SdlAudioBackend::Resume(int voice) {
    if (Voice* v = Find(voice)) SdlMixer::ResumeChannel(v->channel);
}

void SdlAudioBackend::Stop(int voice) {
    if (Voice* v = Find(voice)) {
        SdlMixer::HaltChannel(v->channel);  // the channel lets go of the samples before they go
        voices_.erase(voice);
    }
}

void SdlAudioBackend::SetVolume(int voice, float volume) {
    if (Voice* v = Find(voice)) SdlMixer::SetChannelVolume(v->channel, volume);
}

} // namespace engine
