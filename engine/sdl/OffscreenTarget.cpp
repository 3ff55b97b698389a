/*
 * Owns an SDL surface in memory and the software renderer that draws into it, and copies drawn
 * pixels back out. Create makes the pair and Destroy frees it; Resize runs Destroy and then
 * Create. Reads flush queued draws first, then turn SDL's top-down rows into the engine's
 * bottom-up order.
 */
#include "engine/sdl/OffscreenTarget.h"

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

#include <SDL.h>

#include <cassert>
#include <cstring>

namespace engine {

OffscreenTarget::OffscreenTarget(int width, int height) : SdlRenderer(nullptr) { Create(width, height); }

OffscreenTarget::~OffscreenTarget() { Destroy(); }

void OffscreenTarget::Create(int width, int height) {
    assert(width > 0 && height > 0 && width <= 16384 && height <= 16384 && "an offscreen target needs a sane size");
    // Where asserts are compiled out, the clamp still bounds the size: a width of 0 becomes 1.
    width_ = std::clamp(width, 1, 16384);
    height_ = std::clamp(height, 1, 16384);
    // RGBA32 stores the bytes as r, g, b, a on any byte order, the layout of Color32, so the reads
    // below can copy memory directly.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    assert(s && "the offscreen surface could not be made");
    SDL_Renderer* r = s ? SDL_CreateSoftwareRenderer(s) : nullptr;
    if (!r) LogError(std::string("The offscreen renderer could not be made: ") + SDL_GetError());
    surface_ = s;
    renderer_ = r;
    if (r) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}

void OffscreenTarget::Destroy() {
    // The order matters: textures belong to the renderer, and the renderer draws into the surface,
    // so each goes before what it depends on.
    ReleaseTextures();
    if (renderer_) SDL_DestroyRenderer(static_cast<SDL_Renderer*>(renderer_));
    if (surface_) SDL_FreeSurface(static_cast<SDL_Surface*>(surface_));
    renderer_ = nullptr;
    surface_ = nullptr;
}

void OffscreenTarget::Resize(int width, int height) {
    // An unchanged size keeps the surface and what has been drawn on it.
    if (width == width_ && height == height_) return;
    Destroy();
    Create(width, height);
}

Result<std::shared_ptr<Texture2D>> OffscreenTarget::ReadPixels() {
    auto* s = static_cast<SDL_Surface*>(surface_);
    if (!s || !renderer_) return Result<std::shared_ptr<Texture2D>>::Failure("the offscreen target has no surface");
    // Draws are batched: make them reach the surface before reading it.
    SDL_RenderFlush(static_cast<SDL_Renderer*>(renderer_));
    std::vector<Color32> pixels(size_t(width_) * height_);
    SDL_LockSurface(s);
    // Rows are copied singly because pitch may exceed width × 4. With a height of 3, surface row 0
    // goes to pixel row 2.
    for (int row = 0; row < height_; ++row)
        std::memcpy(&pixels[size_t(height_ - 1 - row) * width_], static_cast<const uint8_t*>(s->pixels) + size_t(row) * s->pitch,
                    size_t(width_) * 4);
    SDL_UnlockSurface(s);
    return std::make_shared<Texture2D>(width_, height_, std::move(pixels));
}

Color OffscreenTarget::GetPixel(int x, int y) {
    auto* s = static_cast<SDL_Surface*>(surface_);
    if (!s || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    SDL_RenderFlush(static_cast<SDL_Renderer*>(renderer_));
    const int row = height_ - 1 - y;
    Color32 c;
    SDL_LockSurface(s);
    std::memcpy(&c, static_cast<const uint8_t*>(s->pixels) + size_t(row) * s->pitch + size_t(x) * 4, 4);
    SDL_UnlockSurface(s);
    return c.ToColor();
}

Result<void> OffscreenTarget::SavePng(const std::filesystem::path& path) {
    auto pixels = ReadPixels();
    if (!pixels) return Error{pixels.ErrorText()};
    return pixels.Value()->SaveToPNG(path);
}

} // namespace engine
