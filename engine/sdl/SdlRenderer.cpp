#include "engine/sdl/SdlRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

#include <SDL.h>

#include <cstring>

namespace engine {

namespace {
SDL_Renderer* Native(void* r) { return static_cast<SDL_Renderer*>(r); }
uint8_t Byte(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
// Textures not drawn for this many frames give their SDL texture back.
constexpr int64_t kUnusedFrames = 120;
} // namespace

SdlRenderer::SdlRenderer(void* nativeRenderer) : renderer_(nativeRenderer) {
    if (renderer_) SDL_SetRenderDrawBlendMode(Native(renderer_), SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() { ReleaseTextures(); }

void SdlRenderer::ReleaseTextures() {
    for (auto& [id, t] : textures_)
        if (t.texture) SDL_DestroyTexture(static_cast<SDL_Texture*>(t.texture));
    textures_.clear();
}

int SdlRenderer::Width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(Native(renderer_), &w, &h);
    return w;
}

int SdlRenderer::Height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(Native(renderer_), &w, &h);
    return h;
}

void SdlRenderer::BeginFrame(Color clearColor) {
    ++frame_;
    drawCalls_ = 0;
    height_ = Height();
    clipEmpty_ = false;
    SDL_RenderSetClipRect(Native(renderer_), nullptr);
    SDL_SetRenderDrawBlendMode(Native(renderer_), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(Native(renderer_), Byte(clearColor.r), Byte(clearColor.g), Byte(clearColor.b), Byte(clearColor.a));
    SDL_RenderClear(Native(renderer_));
    SDL_SetRenderDrawBlendMode(Native(renderer_), SDL_BLENDMODE_BLEND);
}

void SdlRenderer::SetClip(const std::optional<PixelRect>& clip) {
    if (!clip) {
        clipEmpty_ = false;
        SDL_RenderSetClipRect(Native(renderer_), nullptr);
        return;
    }
    clipEmpty_ = clip->IsEmpty();
    if (clipEmpty_) return;
    SDL_Rect r{clip->x, height_ - (clip->y + clip->height), clip->width, clip->height};
    SDL_RenderSetClipRect(Native(renderer_), &r);
}

void* SdlRenderer::Upload(const Texture2D& texture) {
    CachedTexture& entry = textures_[texture.Id()];
    entry.lastFrame = frame_;
    const bool fresh = entry.texture == nullptr || entry.width != texture.width() || entry.height != texture.height();
    if (!fresh && entry.version == texture.AppliedVersion()) return entry.texture;
    if (fresh) {
        if (entry.texture) SDL_DestroyTexture(static_cast<SDL_Texture*>(entry.texture));
        entry.texture = SDL_CreateTexture(Native(renderer_), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture.width(), texture.height());
        if (!entry.texture) {
            LogError(std::string("A texture could not be created: ") + SDL_GetError());
            textures_.erase(texture.Id());
            return nullptr;
        }
        entry.width = texture.width();
        entry.height = texture.height();
        SDL_SetTextureBlendMode(static_cast<SDL_Texture*>(entry.texture), SDL_BLENDMODE_BLEND);
    }
    // SDL wants the top row first; the engine keeps the bottom row first.
    const auto& pixels = texture.GetPixels32();
    upload_.resize(pixels.size());
    const int w = texture.width(), h = texture.height();
    for (int row = 0; row < h; ++row) std::memcpy(&upload_[size_t(row) * w], &pixels[size_t(h - 1 - row) * w], size_t(w) * 4);
    SDL_UpdateTexture(static_cast<SDL_Texture*>(entry.texture), nullptr, upload_.data(), w * 4);
    entry.version = texture.AppliedVersion();
    return entry.texture;
}

void SdlRenderer::DrawGeometry(const Texture2D* texture, std::span<const RenderVertex> vertices, std::span<const int> indices) {
    if (clipEmpty_ || vertices.empty() || indices.empty()) return;
    SDL_Texture* native = nullptr;
    if (texture) {
        native = static_cast<SDL_Texture*>(Upload(*texture));
        if (!native) return;
        SDL_SetTextureScaleMode(native, texture->filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
    const size_t n = vertices.size();
    xy_.resize(n * 2);
    uv_.resize(n * 2);
    colors_.resize(n * 4);
    const float h = float(height_);
    for (size_t i = 0; i < n; ++i) {
        const RenderVertex& v = vertices[i];
        xy_[i * 2] = v.position.x;
        xy_[i * 2 + 1] = h - v.position.y;
        uv_[i * 2] = std::clamp(v.uv.x, 0.0f, 1.0f);
        uv_[i * 2 + 1] = std::clamp(1.0f - v.uv.y, 0.0f, 1.0f);
        colors_[i * 4] = Byte(v.color.r);
        colors_[i * 4 + 1] = Byte(v.color.g);
        colors_[i * 4 + 2] = Byte(v.color.b);
        colors_[i * 4 + 3] = Byte(v.color.a);
    }
    ++drawCalls_;
    if (SDL_RenderGeometryRaw(Native(renderer_), native, xy_.data(), 2 * sizeof(float), reinterpret_cast<const SDL_Color*>(colors_.data()),
                              4, uv_.data(), 2 * sizeof(float), int(n), indices.data(), int(indices.size()), sizeof(int)) != 0) {
        if (!geometryErrorLogged_) {
            geometryErrorLogged_ = true;
            LogError(std::string("Drawing failed: ") + SDL_GetError());
        }
    }
}

void SdlRenderer::EndFrame() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastFrame > kUnusedFrames) {
            if (it->second.texture) SDL_DestroyTexture(static_cast<SDL_Texture*>(it->second.texture));
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

Result<std::shared_ptr<Texture2D>> SdlRenderer::ReadPixels() {
    const int w = Width(), h = Height();
    if (w <= 0 || h <= 0) return Result<std::shared_ptr<Texture2D>>::Failure("the screen has no size");
    std::vector<Color32> top(size_t(w) * h);
    if (SDL_RenderReadPixels(Native(renderer_), nullptr, SDL_PIXELFORMAT_RGBA32, top.data(), w * 4) != 0)
        return Result<std::shared_ptr<Texture2D>>::Failure(std::string("the screen cannot be read: ") + SDL_GetError());
    std::vector<Color32> bottomFirst(top.size());
    for (int row = 0; row < h; ++row) std::memcpy(&bottomFirst[size_t(row) * w], &top[size_t(h - 1 - row) * w], size_t(w) * 4);
    return std::make_shared<Texture2D>(w, h, std::move(bottomFirst));
}

} // namespace engine
