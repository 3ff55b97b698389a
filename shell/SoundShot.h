#pragma once
// SoundShot: one player of a sound pool: an object with an audio player. Idle while its object
// is off; the pool switches it on to play a clip and off again when the clip's length has
// passed.

#include "engine/core/Component.h"

namespace engine {
class AudioSource;
}

namespace halden {

class SoundShot : public engine::Component {
public:
    SoundShot() = default;
    SoundShot(const SoundShot&) = default;
    const char* TypeName() const override { return "SoundShot"; }

    engine::AudioSource* audSource() const { return audSource_.Get(); }
    void PlaySound();

protected:
    void OnEnable() override;

private:
    engine::Ref<engine::AudioSource> audSource_;
};

} // namespace halden
