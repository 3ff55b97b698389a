#pragma once
// PoolSounds: the scene's sound players. Overlapping sounds each get a player of their own
// without a new player per click: a request takes the first idle player (its object off) or, when
// none is idle, copies prefabShot as a new child; it plays the clip there at volumeChildren and
// switches the player off again once the clip's length has passed (scaled time, so a player stays
// busy while the app is paused). The pool only grows.
//
// GetInstance() is the pool found last; when it is gone (its scene was left) the current scene
// is searched again.

#include "shell/SoundSettings.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class Object;
} // namespace engine

namespace halden {

class SoundShot;

class PoolSounds : public engine::Component {
public:
    PoolSounds() = default;
    PoolSounds(const PoolSounds&) = default;
    const char* TypeName() const override { return "PoolSounds"; }

    engine::Ref<engine::Object> prefabShot;
    std::vector<SoundSettings> listSoundsSettings;
    std::vector<engine::Ref<SoundShot>> listOfButtonSounds;
    float volumeChildren = 1;

    static PoolSounds* GetInstance();

    // The clip of the first settings whose tag is exactly tagSound (no clip when none is).
    void PushShoot(const std::string& tagSound);
    void PushShoot(std::shared_ptr<engine::AudioClip> clip);
    // Switches off at once the players playing the clip tagged tagSound (a background sound the
    // student turned off); they are idle again.
    void StopShoot(const std::string& tagSound);

private:
    void PlayOn(SoundShot& shot, std::shared_ptr<engine::AudioClip> clip);
    engine::Task IdleAfter(engine::Ref<SoundShot> shot, float seconds);
};

} // namespace halden
