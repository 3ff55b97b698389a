#pragma once
// Helpers for the rendering tests: a harness whose frames are drawn into a small offscreen
// target (200 × 300 pixels, so that drawing is quick), a canvas without a scaler (one canvas
// unit is one pixel) and coloured rectangles placed by their lower-left corner. Pixels are read
// back with (0, 0) at the bottom-left, as the engine draws.
//
// Set HALDEN_TEST_PNG to a folder to keep a PNG of every checked frame for a look.

#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdl/OffscreenTarget.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace rendertest {

using engine::Color;
using engine::Object;

inline constexpr int kWidth = 200;
inline constexpr int kHeight = 300;
inline constexpr Color kBackground = Color::Black();

class Scene {
public:
    explicit Scene(int width = kWidth, int height = kHeight) {
        engine::Screen::SetSize(width, height);
        target_ = &engine::RenderSystem::Get()->UseOffscreen();
        engine::RenderSystem::Get()->clearColor = kBackground;
    }

    // Builds the scene, runs one frame (drawn) and keeps a PNG when asked to.
    void Build(const std::function<void(Object* canvas)>& build) {
        harness_.Load([&](engine::Scene&) {
            Object* canvas = Object::CreateUI("Canvas");
            canvas->AddComponent<engine::Canvas>();
            build(canvas);
        });
        Frame();
    }
    void Frame() {
        harness_.Step();
        if (const char* dir = std::getenv("HALDEN_TEST_PNG")) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            std::string name = std::string(info->test_suite_name()) + "." + info->name() + "." + std::to_string(frames_++) + ".png";
            for (char& c : name)
                if (c == '/') c = '_';
            (void)target_->SavePng(std::filesystem::path(dir) / name);
        }
    }

    Color Pixel(int x, int y) { return target_->GetPixel(x, y); }
    engine::OffscreenTarget& Target() { return *target_; }
    engine::testing::Harness& Harness() { return harness_; }

private:
    engine::testing::Harness harness_;
    engine::OffscreenTarget* target_ = nullptr;
    int frames_ = 0;
};

// A rectangle with its lower-left corner at (x, y) of its parent's lower-left corner.
inline Object* Rect(std::string name, Object* parent, float x, float y, float w, float h) {
    Object* o = Object::CreateUI(std::move(name), parent);
    engine::RectTransform* rt = o->GetRectTransform();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->anchoredPosition = {x, y};
    rt->sizeDelta = {w, h};
    return o;
}

inline engine::Image* Box(std::string name, Object* parent, float x, float y, float w, float h, Color color) {
    auto* image = Rect(std::move(name), parent, x, y, w, h)->AddComponent<engine::Image>();
    image->color = color;
    return image;
}

// Colours compared at solid areas, with room for 8-bit rounding.
inline bool Within(Color a, Color b, float tolerance) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}
inline bool Near(Color a, Color b) { return Within(a, b, 0.02f); }

} // namespace rendertest

// Readable colours in failure messages.
namespace engine {
inline std::ostream& operator<<(std::ostream& os, const Color& c) { return os << ToString(c); }
} // namespace engine
