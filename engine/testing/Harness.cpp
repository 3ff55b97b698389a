/*
 * Sets up an engine on a manual clock for tests and moves it forward frame by frame. Step is the
 * one place that advances the clock and runs a frame; RunFor and RunUntil are loops around it.
 * Screen size and scene list are static state shared beyond one harness.
 */
#include "engine/testing/Harness.h"

#include "engine/core/Screen.h"

#include <cstdlib>

namespace engine::testing {

Harness::Harness() {
    SetConsoleLog(std::getenv("HALDEN_LOG") != nullptr);
    Screen::SetSize(1080, 1920);
    auto clock = std::make_unique<ManualFrameClock>();
    // The engine takes ownership of the clock; this borrowed pointer is valid only as long as
    // engine_ lives.
    clock_ = clock.get();
    engine_ = std::make_unique<Engine>(std::move(clock));
    services_ = std::make_unique<EngineServices>(*engine_);
}

Harness::Harness(std::vector<SceneDefinition> sceneList, int bootIndex) : Harness() {
    previousList_ = SceneManager::SceneList();
    SceneManager::SetSceneList(std::move(sceneList));
    // An index outside the list, such as -1, leaves the engine without a loaded scene.
    if (bootIndex >= 0 && bootIndex < SceneManager::SceneCount()) engine_->LoadSceneNow(bootIndex);
}

Harness::~Harness() {
    // The scene goes first (its components may still talk to the services), then the services.
    engine_->Shutdown();
    // The services were built on a reference to the engine, so they go before it.
    services_.reset();
    engine_.reset();
    if (!previousList_.empty()) SceneManager::SetSceneList(std::move(previousList_));
}

Scene* Harness::Load(const SceneBuilder& builder, std::string name) { return engine_->LoadSceneNow(std::move(name), builder); }

void Harness::Step(int frames, float seconds) {
    for (int i = 0; i < frames && !engine_->QuitRequested(); ++i) {
        clock_->Advance(seconds);
        engine_->RunFrame();
    }
}

void Harness::RunFor(float seconds, float frameSeconds) {
    double left = seconds;
    // The small tolerance keeps rounding leftovers from adding a tiny extra frame. RunFor(0.04f)
    // at 1/60 s runs two full frames and one of about 0.0067 s.
    while (left > 1e-9 && !engine_->QuitRequested()) {
        float dt = float(std::min<double>(frameSeconds, left));
        Step(1, dt);
        left -= dt;
    }
}

bool Harness::RunUntil(const std::function<bool()>& condition, int maxFrames, float frameSeconds) {
    // The condition is tested before each frame, so one that already holds costs no frame; the
    // last test covers the final frame.
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        Step(1, frameSeconds);
    }
    return condition();
}

} // namespace engine::testing
