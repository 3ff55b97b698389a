#include "engine/EngineServices.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiServices.h"

namespace engine {

EngineServices::EngineServices(Engine& engine, const ServicesOptions& options) : engine_(engine) {
    // Each service adds itself here: systems_.push_back(std::make_unique<...>(...));
    AddUiServices(systems_);  // input, UI events, layout
    systems_.push_back(std::make_unique<PhysicsWorld2D>());  // 2D physics, triggers, pointer on colliders
    systems_.push_back(std::make_unique<AudioSystem>(AudioSystemOptions{.silent = options.silentAudio}));
    systems_.push_back(std::make_unique<TweenManager>());  // tweens, once per frame after Update
    systems_.push_back(std::make_unique<RenderSystem>());  // drawing: world sprites, then canvases
    for (auto& s : systems_) engine_.AddSystem(s.get());
}

EngineServices::~EngineServices() {
    for (auto& s : systems_) engine_.RemoveSystem(s.get());
}

} // namespace engine
