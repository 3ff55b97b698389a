#pragma once
// Sound: starts the scene's background sound, the pool's clip tagged "Bg", when its scene starts.
// With `repeat` it starts the sound again each time its length has passed, so that a calm
// background loop goes on for as long as the scene is shown.
// A student may switch the background sound off: with a settings key given (offKey), a stored
// integer 1 under it keeps the scene quiet.

#include "engine/core/Component.h"

#include <string>

namespace halden {

class Sound : public engine::Component {
public:
    Sound() = default;
    Sound(const Sound&) = default;
    const char* TypeName() const override { return "Sound"; }

    std::string offKey;
    bool repeat = false;

    // Whether the stored setting under `key` switches the background sound off.
    static bool IsOff(const std::string& key);

    // Starts the background sound now (a student switched it back on) / stops it and its repeats.
    void Play();
    void Stop();

protected:
    void Start() override;

private:
    engine::Task Repeat();
    engine::TaskHandle repeating_;
};

} // namespace halden
