#pragma once
// A headless harness for tests: an engine with a manual clock and no window. Build a scene from
// a builder (or by hand inside one), step frames of chosen lengths, run for a while, read the
// captured log.
//
//   engine::testing::Harness h;
//   h.Load([](engine::Scene&) { auto* o = engine::Object::Create("Panel"); ... });
//   h.Step();            // one frame of 1/60 s
//   h.RunFor(2.0f);      // frames of 1/60 s until two seconds have passed
//   EXPECT_TRUE(h.Log().Contains("File Saved"));

#include "engine/EngineServices.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::testing {

class Harness {
public:
    // With a scene list, scene `bootIndex` is loaded at once (as the app does at start-up).
    Harness();
    explicit Harness(std::vector<SceneDefinition> sceneList, int bootIndex = 0);
    ~Harness();

    Engine& GetEngine() { return *engine_; }
    LogCapture& Log() { return log_; }

    // Builds a scene now (outside the scene list unless the name is in it).
    Scene* Load(const SceneBuilder& builder, std::string name = "Test");

    // Runs `frames` frames of `seconds` of real time each.
    void Step(int frames = 1, float seconds = 1.0f / 60.0f);
    // Frames of `frameSeconds` until `seconds` of real time have passed (the last frame may be
    // shorter so that exactly `seconds` pass).
    void RunFor(float seconds, float frameSeconds = 1.0f / 60.0f);
    // Frames until `condition` holds or `maxFrames` ran; true when it held.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 600, float frameSeconds = 1.0f / 60.0f);

    ManualFrameClock& Clock() { return *clock_; }

private:
    LogCapture log_;
    ManualFrameClock* clock_ = nullptr;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<EngineServices> services_;
    std::vector<SceneDefinition> previousList_;
};

} // namespace engine::testing
