#pragma once
// OffscreenTarget: a Renderer that draws into a surface of any size in memory with SDL's
// software renderer — no window and no display needed (the SDL dummy video driver is enough).
// Tests, the screen tour and the driver's screenshots draw the same frame as the window into it
// and read it back or write it as PNG.

#include "engine/sdl/SdlRenderer.h"

#include <filesystem>

namespace engine {

class OffscreenTarget : public SdlRenderer {
public:
    // A target of `width` × `height` pixels (asserts a sane size).
    OffscreenTarget(int width, int height);
    ~OffscreenTarget() override;

    // Makes the surface a new size (its content is lost).
    void Resize(int width, int height);

    int Width() const override { return width_; }
    int Height() const override { return height_; }

    // A read of the surface (flushing pending draws first).
    Result<std::shared_ptr<Texture2D>> ReadPixels() override;
    // One pixel of what has been drawn, (0, 0) at the bottom-left.
    Color GetPixel(int x, int y);
    Result<void> SavePng(const std::filesystem::path& path);

protected:
    void* DirectSurface() const override { return surface_; }

private:
    void Create(int width, int height);
    void Destroy();
    void* surface_ = nullptr;  // SDL_Surface*
    int width_ = 0;
    int height_ = 0;
};

} // namespace engine
