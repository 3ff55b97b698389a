#pragma once
// What the app's scene benchmarks share: the platform set up once per run on a fresh temporary
// data folder, and a renderer that takes every draw and does nothing with it (what remains of a
// frame is the engine's part).

#include "engine/render/Renderer.h"

namespace halden::bench {

class NullRenderer : public engine::Renderer {
public:
    int Width() const override { return 1080; }
    int Height() const override { return 1920; }
    void BeginFrame(engine::Color) override {}
    void SetClip(const std::optional<engine::PixelRect>&) override {}
    void DrawGeometry(const engine::Texture2D*, std::span<const engine::RenderVertex>, std::span<const int>) override {}
    engine::Result<std::shared_ptr<engine::Texture2D>> ReadPixels() override {
        return engine::Result<std::shared_ptr<engine::Texture2D>>::Failure("nothing is drawn");
    }
};

// Sets up the platform and the app's scene list, once for the whole run.
void SetUpAppOnce();

} // namespace halden::bench
