#pragma once
// RenderSystem: the engine service that draws every frame (the draw phase of the frame table in
// engine/core/Engine.cpp) into its target renderer.
//
// Frame: clear with the first enabled camera's background colour (clearColor when there is no
// camera); every enabled Camera in depth order draws the SpriteRenderers of the scene, sorted by
// sortingLayer, then sortingOrder, then distance from the camera (far first), then hierarchy
// order; then every enabled Canvas in sortingOrder (then hierarchy order), each one drawing its
// elements in hierarchy order — a parent before its children, siblings in order — skipping
// inactive objects and disabled graphics. Mask and RectMask2D clip what their descendants draw to
// their rectangle (a scissor rectangle: the screen bounds of the rectangle). A canvas nested in
// another is drawn in its own turn, by its own sortingOrder, as the event system hits it.
// MeshQuadRenderers (textured world rectangles) are sorted and drawn among the SpriteRenderers.
//
// The frame is recorded first (FrameRecorder) and then sent to the target: what an opaque
// full-screen rectangle hides is not drawn, and draws with the same texture and clip go as one.
// With skipUnchangedFrames (the app's window), a frame that would look exactly like the last one
// sent is not sent at all: FrameChanged() is false and the window need not present it.
//
// Without a target nothing is drawn (the default in tests, which draw only when they check
// pixels: UseOffscreen()). The app gives it the window's renderer; the tour an offscreen one.

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

#include <memory>

namespace engine {

class Renderer;
class OffscreenTarget;
class FrameRecorder;

class RenderSystem : public EngineSystem {
public:
    RenderSystem();
    ~RenderSystem() override;

    // The render system of the running engine (Engine::Current()), or nullptr.
    static RenderSystem* Get();

    // The renderer to draw into (not owned; nullptr: draw nothing).
    void SetTarget(Renderer* target);
    Renderer* Target() const { return target_; }
    // Draws into an offscreen target owned by this system, kept at the screen's size
    // (Screen::width() × Screen::height()), and returns it.
    OffscreenTarget& UseOffscreen();

    // Background when no camera clears the frame.
    Color clearColor = Color::Black();
    // Frames that look like the last one sent are not sent (see above).
    bool skipUnchangedFrames = false;
    // Whether the last OnDraw sent a frame to the target.
    bool FrameChanged() const { return frameChanged_; }
    // The next frame is sent whatever it looks like (the window lost its picture).
    void Invalidate() { sentValid_ = false; }

    // Draws the current scene into `renderer` now.
    void DrawFrame(Renderer& renderer);
    // Whether a frame has been drawn into the target since the last BeginFrame (screen capture
    // reads only drawn frames).
    bool FrameDrawn() const { return frameDrawn_; }

    void OnDraw() override;
    int Order() const override { return 100; }

private:
    Renderer* target_ = nullptr;
    std::unique_ptr<OffscreenTarget> offscreen_;
    bool frameDrawn_ = false;
    bool frameChanged_ = false;
    bool sentValid_ = false;
    uint64_t sentFingerprint_ = 0;
    std::unique_ptr<FrameRecorder> recorder_;
};

} // namespace engine
