#pragma once
// The engine services that every engine runs with (input and UI events, tweens, physics, audio,
// rendering), created together and hooked into the frame (see EngineSystem in core/Engine.h).
// The app and the test harness both install them, so tests run the same frame as the app.

#include <memory>
#include <vector>

namespace engine {

class Engine;
class EngineSystem;

struct ServicesOptions {
    bool silentAudio = true;  // tests and the tour never touch the sound device
};

class EngineServices {
public:
    EngineServices(Engine& engine, const ServicesOptions& options = {});
    ~EngineServices();
    EngineServices(const EngineServices&) = delete;
    EngineServices& operator=(const EngineServices&) = delete;

private:
    Engine& engine_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
};

} // namespace engine
