#pragma once
// comics::Audio: the comics' music button plays the background tune `fondo`. (The runner game
// has an Audio of its own.)

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

namespace halden::comics {

class Audio : public engine::Component {
public:
    Audio() = default;
    Audio(const Audio&) = default;
    const char* TypeName() const override { return "comics::Audio"; }

    engine::Ref<engine::AudioSource> fondo;

    void BotonPlay();
};

} // namespace halden::comics
