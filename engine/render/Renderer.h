#pragma once
// Renderer: what the engine draws through. Two backends live in engine/sdl: SdlRenderer (the
// window's SDL renderer) and OffscreenTarget (an SDL software renderer on a surface of any size,
// for tests, the screen tour and the driver's screenshots).
//
// Coordinates are the engine's: pixels with the origin at the bottom-left corner and y up (the
// backends turn them into SDL's y-down). Texture coordinates have v = 0 at the bottom of the
// texture. A frame is BeginFrame (clears), any number of DrawGeometry calls with an optional
// clip rectangle, then EndFrame; ReadPixels may be called after the draws.

#include "engine/core/Math.h"
#include "engine/core/Result.h"

#include <memory>
#include <optional>
#include <span>

namespace engine {

class Texture2D;

struct RenderVertex {
    Vector2 position;  // screen pixels, y up
    Color color = Color::White();
    Vector2 uv;        // v up
};

// A rectangle of whole pixels, origin bottom-left.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool IsEmpty() const { return width <= 0 || height <= 0; }
    bool operator==(const PixelRect&) const = default;
    // The overlap of two rectangles (empty when they do not overlap).
    static PixelRect Intersect(const PixelRect& a, const PixelRect& b);
    // The smallest rectangle of whole pixels that covers `r`.
    static PixelRect Covering(const Rect& r);
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // Size of the drawing area in pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    virtual void BeginFrame(Color clearColor) = 0;
    // Begins a frame whose first draw covers the whole target with opaque pixels, so that what
    // the target held before cannot show: backends that can, skip the clear (a full-screen fill
    // for a software rasteriser). The default clears anyway.
    virtual void BeginCoveredFrame() { BeginFrame(Color::Black()); }
    // Later draws only touch pixels inside `clip` (nullopt: the whole target).
    virtual void SetClip(const std::optional<PixelRect>& clip) = 0;
    // Triangles (three indices each) with a texture (nullptr: plain colour), alpha blended.
    virtual void DrawGeometry(const Texture2D* texture, std::span<const RenderVertex> vertices, std::span<const int> indices) = 0;
    virtual void EndFrame() {}

    // The widest (and tallest) texture the renderer takes, in pixels.
    virtual int MaxTextureSize() const { return 8192; }

    // The pixels drawn so far in this frame as a texture of Width() × Height(), row 0 at the bottom.
    virtual Result<std::shared_ptr<Texture2D>> ReadPixels() = 0;

    // Draw calls since BeginFrame (for benchmarks and checks).
    int DrawCalls() const { return drawCalls_; }

protected:
    int drawCalls_ = 0;
};

} // namespace engine
