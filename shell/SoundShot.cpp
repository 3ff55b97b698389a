/*
 * OnEnable() takes the audio player from the same object; PlaySound() does nothing without one.
 */
#include "shell/SoundShot.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"

namespace halden {

void SoundShot::OnEnable() { audSource_ = GetComponent<engine::AudioSource>(); }

void SoundShot::PlaySound() {
    if (auto* a = audSource_.Get()) a->Play();
}

} // namespace halden
