#pragma once
// SoundSettings: a named clip of a scene's sound pool.

#include <memory>
#include <string>

namespace engine {
class AudioClip;
}

namespace halden {

struct SoundSettings {
    std::string tagAudio;
    std::shared_ptr<engine::AudioClip> _clip;
};

} // namespace halden
