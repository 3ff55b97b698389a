// The CPU cost of one whole frame (update, layout, tweens, physics, drawing) of every app scene at
// the reference size 1080×1920, offscreen on the software renderer the tour uses, next to a bare
// clear and present of a surface of the same size; and the engine's own part of the frame (the
// same frame sent to a renderer that draws nothing). The scenes run on a fresh temporary data
// folder, as the tour's do.
#include "bench/AppBench.h"
#include "app/AppSetup.h"
#include "app/SceneList.h"
#include "app/Theme.h"
#include "engine/EngineServices.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/sdl/OffscreenTarget.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

namespace {
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

void SceneFrame(benchmark::State& state, int sceneIndex, bool engineOnly) {
    halden::bench::SetUpAppOnce();
    auto clock = std::make_unique<engine::ManualFrameClock>();
    engine::ManualFrameClock* manual = clock.get();
    engine::Engine engine(std::move(clock));
    engine::EngineServices services(engine, {.silentAudio = true});
    engine::Screen::SetSize(kWidth, kHeight);
    engine::RenderSystem* render = engine::RenderSystem::Get();
    halden::bench::NullRenderer null;
    if (engineOnly) render->SetTarget(&null);
    else render->UseOffscreen();
    render->clearColor = halden::theme::background;
    engine.LoadSceneNow(sceneIndex);
    // Past the scene's opening (fades, first answers of the local services).
    for (int f = 0; f < 150; ++f) {
        manual->Advance(1.0 / 60);
        engine.RunFrame();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    for (auto _ : state) {
        manual->Advance(1.0 / 60);
        engine.RunFrame();
    }
    state.SetLabel(engine::SceneManager::SceneList()[sceneIndex].name);
    engine.Shutdown();
}

void BareClearAndPresent(benchmark::State& state) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 240, 236, 230, 255);
        SDL_RenderClear(r);
        SDL_RenderPresent(r);
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
}

const int registered = [] {
    benchmark::RegisterBenchmark("SceneFrame/bare clear and present", BareClearAndPresent)->Unit(benchmark::kMillisecond);
    const auto scenes = halden::AppSceneList(halden::DemoScenes::Exclude);
    for (int i = 0; i < int(scenes.size()); ++i) {
        benchmark::RegisterBenchmark(("SceneFrame/whole/" + scenes[i].name).c_str(), SceneFrame, i, false)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("SceneFrame/engine part/" + scenes[i].name).c_str(), SceneFrame, i, true)->Unit(benchmark::kMillisecond);
    }
    return 0;
}();
} // namespace
