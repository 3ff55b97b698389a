#pragma once
// AudioListener: the ear of the scene. Only its overall volume matters here (sounds are not
// placed in space): every player's volume is multiplied by it. A new engine starts at 1.

#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    AudioListener() = default;
    AudioListener(const AudioListener&) = default;
    const char* TypeName() const override { return "AudioListener"; }

    // 0..1 (values outside are clamped).
    static float volume();
    static void SetVolume(float volume);
};

} // namespace engine
