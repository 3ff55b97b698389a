#include "RenderTestSupport.h"

#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture2D.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/ui/Text.h"

using namespace rendertest;

// The window's renderer draws the same frame as the offscreen target and reads it back for a
// screen capture. Under ctest the window is SDL's dummy one (a software renderer); run with a
// display (SDL_VIDEODRIVER=x11) to check a hardware renderer the same way.
TEST(WindowRender, TheWindowsRendererDrawsAndReadsBackTheFrame) {
    std::string error;
    auto window = engine::SdlWindow::Open({.width = 120, .height = 160, .resizable = false, .vsync = false}, &error);
    if (!window) GTEST_SKIP() << "no window here: " << error;
    engine::SdlRenderer renderer(window->NativeRenderer());
    engine::testing::Harness h;
    engine::Screen::SetSize(renderer.Width(), renderer.Height());
    engine::RenderSystem::Get()->SetTarget(&renderer);
    engine::RenderSystem::Get()->clearColor = Color::Black();
    h.Load([](engine::Scene&) {
        Object* canvas = Object::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        Box("Red", canvas, 0, 0, 60, 80, Color::Red());
        auto* t = Rect("Label", canvas, 0, 100, 120, 40)->AddComponent<engine::Text>();
        t->text = "Año";
        t->fontSize = 24;
    });
    h.Step();
    auto frame = renderer.ReadPixels();
    engine::RenderSystem::Get()->SetTarget(nullptr);
    ASSERT_TRUE(frame.Ok()) << frame.ErrorText();
    const auto& f = *frame.Value();
    EXPECT_EQ(f.width(), renderer.Width());
    EXPECT_EQ(f.GetPixel32(30, 40), (engine::Color32{255, 0, 0, f.GetPixel32(30, 40).a}));
    EXPECT_EQ(f.GetPixel32(90, 40).r, 0);
    int lit = 0;
    for (int y = 100; y < 140; ++y)
        for (int x = 0; x < 120; ++x) lit += f.GetPixel32(x, y).r > 100;
    EXPECT_GT(lit, 50);
}
