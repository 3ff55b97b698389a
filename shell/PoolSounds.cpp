/*
 * Lends each sound a player whose object is switched on while busy, so the active flag alone marks
 * it as taken. Both PushShoot forms lead to PlayOn, which starts the clip and an IdleAfter wait
 * that switches the player off; StopShoot can switch it off earlier.
 */
#include "shell/PoolSounds.h"

#include "shell/SoundShot.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"

namespace halden {

namespace {
engine::Ref<PoolSounds> remembered;
}

PoolSounds* PoolSounds::GetInstance() {
    if (!remembered) remembered = engine::FindObjectOfType<PoolSounds>();
    return remembered.Get();
}

void PoolSounds::PushShoot(const std::string& tagSound) {
    std::shared_ptr<engine::AudioClip> clip;
    for (const SoundSettings& s : listSoundsSettings)
        if (s.tagAudio == tagSound) {
            clip = s._clip;
            break;
        }
    PushShoot(std::move(clip));
}

// A null clip, as from an unknown tag, still takes a player, with length 0. When no player is idle
// and there is no prefab, the request is dropped.
void PoolSounds::PushShoot(std::shared_ptr<engine::AudioClip> clip) {
    for (auto& ref : listOfButtonSounds)
        if (SoundShot* shot = ref.Get(); shot && !shot->GetObject()->ActiveSelf()) {
            PlayOn(*shot, std::move(clip));
            return;
        }
    engine::Object* prefab = prefabShot.Get();
    if (!prefab) return;
    engine::Object* copy = engine::Object::Instantiate(prefab, GetObject());
    SoundShot* shot = copy->GetComponent<SoundShot>();
    if (!shot) return;
    listOfButtonSounds.emplace_back(shot);
    PlayOn(*shot, std::move(clip));
}

void PoolSounds::StopShoot(const std::string& tagSound) {
    for (const SoundSettings& s : listSoundsSettings) {
        // A setting without a clip is skipped, as its null would match players that hold no clip.
        if (s.tagAudio != tagSound || !s._clip) continue;
        for (auto& ref : listOfButtonSounds)
            if (SoundShot* shot = ref.Get(); shot && shot->audSource() && shot->audSource()->clip == s._clip)
                shot->GetObject()->SetActive(false);
    }
}

void PoolSounds::PlayOn(SoundShot& shot, std::shared_ptr<engine::AudioClip> clip) {
    shot.GetObject()->SetActive(true);
    // Read before the move below, which leaves clip null.
    const float length = clip ? clip->length() : 0.0f;
    if (engine::AudioSource* source = shot.audSource()) {
        source->clip = std::move(clip);
        source->volume = volumeChildren;
    }
    shot.PlaySound();
    // The pool owns the wait, so it ends with the pool and never with the player.
    StartTask(IdleAfter(&shot, length), engine::TaskLifetime::UntilDestroyed);
}

// Takes a Ref, as the player may be destroyed during the wait.
engine::Task PoolSounds::IdleAfter(engine::Ref<SoundShot> shot, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (SoundShot* s = shot.Get()) s->GetObject()->SetActive(false);
}

} // namespace halden
