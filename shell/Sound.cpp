/*
 * Plays the pool's "Bg" clip and, with repeat on, keeps one task that waits out the clip's length
 * and plays it again. Start() and Repeat() respect the off setting; Play() itself does not ask.
 */
#include "shell/Sound.h"

#include "shell/PoolSounds.h"
#include "engine/audio/AudioClip.h"
#include "platform/settings/SettingsStore.h"

namespace halden {

bool Sound::IsOff(const std::string& key) {
    if (key.empty() || !platform::SettingsStore::HasInstance()) return false;
    return platform::SettingsStore::Instance().GetInt(key, 0) == 1;
}

void Sound::Start() {
    if (IsOff(offKey)) return;
    Play();
}

void Sound::Play() {
    // Ends an earlier repeat task first, so calling Play() twice does not leave two loops running.
    Stop();
    if (PoolSounds* pool = PoolSounds::GetInstance()) pool->PushShoot("Bg");
    if (repeat) repeating_ = StartTask(Repeat());
}

void Sound::Stop() {
    if (repeating_) StopTask(repeating_);
    repeating_ = {};
    if (PoolSounds* pool = PoolSounds::GetInstance()) pool->StopShoot("Bg");
}

engine::Task Sound::Repeat() {
    for (;;) {
        // Pool and clip length are read again each round, since either may change during the wait.
        PoolSounds* pool = PoolSounds::GetInstance();
        float length = 0;
        if (pool)
            for (const SoundSettings& s : pool->listSoundsSettings)
                if (s.tagAudio == "Bg") {
                    length = s._clip ? s._clip->length() : 0.0f;
                    break;
                }
        if (length <= 0) co_return;  // nothing to repeat
        co_await engine::WaitForSeconds(length);
        if (IsOff(offKey)) co_return;
        if (PoolSounds* p = PoolSounds::GetInstance()) p->PushShoot("Bg");
    }
}

} // namespace halden
