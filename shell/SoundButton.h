#pragma once
// SoundButton: a click of its button plays clipAudioButton through the scene's sound pool.

#include "engine/core/Component.h"

#include <memory>

namespace engine {
class AudioClip;
class Button;
} // namespace engine

namespace halden {

class SoundButton : public engine::Component {
public:
    SoundButton() = default;
    SoundButton(const SoundButton&) = default;
    const char* TypeName() const override { return "SoundButton"; }

    engine::Ref<engine::Button> buttonCompon;
    std::shared_ptr<engine::AudioClip> clipAudioButton;

protected:
    void Start() override;
};

} // namespace halden
