// Drawing cost of a busy screen offscreen (the software renderer the tour and the tests use):
// a canvas of 500 images (plain, sliced and filled) and 100 texts at the reference resolution.
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/sdl/OffscreenTarget.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>

namespace {
using engine::Object;

// Fills one canvas with overlapping images and texts inside a test harness, then times DrawFrame
// on it, once with the scene left alone and once with its strings rewritten before each frame.
// Both benchmarks build their own BusyScreen outside the timed loop and call the render system
// directly, without stepping the harness. The harness is the first member, so it exists before the
// constructor body uses the engine and is destroyed last. The raw target and text pointers own
// nothing.
struct BusyScreen {
    engine::testing::Harness harness;
    engine::OffscreenTarget* target = nullptr;
    std::vector<engine::Text*> texts;

    BusyScreen() {
        engine::Screen::SetSize(1080, 1920);
        target = &engine::RenderSystem::Get()->UseOffscreen();
        auto texture = std::make_shared<engine::Texture2D>(64, 64);
        texture->Fill(engine::Color32{255, 255, 255, 255});
        auto sprite = engine::Sprite::Create(texture, {.border = {16, 16, 16, 16}});
        harness.Load([&](engine::Scene&) {
            Object* canvas = Object::CreateUI("Canvas");
            canvas->AddComponent<engine::Canvas>();
            for (int i = 0; i < 500; ++i) {
                Object* o = Object::CreateUI("Image", canvas);
                auto* rt = o->GetRectTransform();
                rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
                // Stepping and wrapping scatters the images yet keeps each one whole on the
                // screen: x is at most 979 and y at most 1819, so a side of 100 still ends within
                // 1080×1920. Image 30 lands at (130, 1590).
                rt->anchoredPosition = {float((i * 37) % 980), float((i * 53) % 1820)};
                rt->sizeDelta = {100, 100};
                auto* image = o->AddComponent<engine::Image>();
                image->sprite = sprite;
                image->color = engine::Color(float(i % 7) / 7, 0.5f, 0.8f, 0.9f);
                // The three types alternate in creation order, giving 167 sliced, 167 filled and
                // 166 simple images.
                image->type = i % 3 == 0 ? engine::Image::Type::Sliced : i % 3 == 1 ? engine::Image::Type::Filled : engine::Image::Type::Simple;
                image->SetFillAmount(0.6f);
            }
            for (int i = 0; i < 100; ++i) {
                Object* o = Object::CreateUI("Text", canvas);
                auto* rt = o->GetRectTransform();
                rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
                rt->anchoredPosition = {float((i * 71) % 700), float((i * 97) % 1800)};
                rt->sizeDelta = {380, 90};
                auto* t = o->AddComponent<engine::Text>();
                // The number makes all 100 strings different, so no two texts have the same
                // content to draw.
                t->text = "¿Cómo te sientes hoy? " + std::to_string(i);
                t->fontSize = 36;
                texts.push_back(t);
            }
        });
    }
};
} // namespace

static void BM_DrawCanvasWith500ImagesAnd100Texts(benchmark::State& state) {
    BusyScreen screen;
    auto* render = engine::RenderSystem::Get();
    render->DrawFrame(*screen.target);  // texts rendered and uploaded once
    for (auto _ : state) render->DrawFrame(*screen.target);
    state.counters["draw calls"] = screen.target->DrawCalls();
}
BENCHMARK(BM_DrawCanvasWith500ImagesAnd100Texts)->Unit(benchmark::kMillisecond);

// The same screen with every text changing each frame (counters, typing texts).
static void BM_DrawCanvasWith100ChangingTexts(benchmark::State& state) {
    BusyScreen screen;
    auto* render = engine::RenderSystem::Get();
    int frame = 0;
    // With no draw before the loop, the first timed frame also bears the screen's first drawing.
    for (auto _ : state) {
        ++frame;
        // All texts get the same string, but it differs from the previous frame's, so none keeps
        // its content between frames.
        for (auto* t : screen.texts) t->text = "Respira hondo " + std::to_string(frame);
        render->DrawFrame(*screen.target);
    }
}
BENCHMARK(BM_DrawCanvasWith100ChangingTexts)->Unit(benchmark::kMillisecond);
