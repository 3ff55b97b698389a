#include "engine/sdl/SdlRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

void SdlRenderer::Free(CachedTexture& t) {
    if (t.texture) SDL_DestroyTexture(static_cast<SDL_Texture*>(t.texture));
    for (auto& tint : t.tints)
        if (tint.texture) SDL_DestroyTexture(static_cast<SDL_Texture*>(tint.texture));
    for (auto& s : t.stretches)
        if (s.texture) SDL_DestroyTexture(static_cast<SDL_Texture*>(s.texture));
    t.texture = nullptr;
    t.tints.clear();
    t.stretches.clear();
}

void SdlRenderer::ReleaseTextures() {
    for (auto& [id, t] : textures_) Free(t);
    textures_.clear();
}

SdlRenderer::CachedTexture::Tint* SdlRenderer::Tinted(CachedTexture& cached, const Texture2D& texture, uint32_t rgba) {
    // Small pictures (a card's corners) keep a copy per colour; a large one (a text) keeps one,
    // so that a fade through many colours does not keep many large copies.
    const size_t maxTints = size_t(texture.width()) * size_t(texture.height()) <= 256 * 256 ? 8 : 1;
    CachedTexture::Tint* tint = nullptr;
    for (auto& t : cached.tints)
        if (t.key == rgba) tint = &t;
    if (tint && tint->version == cached.version) {
        tint->lastFrame = frame_;
        return tint;
    }
    const int w = texture.width(), h = texture.height();
    if (!tint) {
        if (cached.tints.size() < maxTints) {
            void* made = CreateTexture(w, h);
            if (!made) return nullptr;
            SDL_SetTextureBlendMode(static_cast<SDL_Texture*>(made), SDL_BLENDMODE_BLEND);
            cached.tints.push_back({made, rgba, 0, frame_, true});
            tint = &cached.tints.back();
        } else {
            tint = &*std::min_element(cached.tints.begin(), cached.tints.end(),
                                      [](const auto& a, const auto& b) { return a.lastFrame < b.lastFrame; });
            tint->key = rgba;
        }
    }
    const uint32_t cr = rgba >> 24, cg = (rgba >> 16) & 255, cb = (rgba >> 8) & 255, ca = rgba & 255;
    const auto& pixels = texture.GetPixels32();
    upload_.resize(pixels.size());
    for (int row = 0; row < h; ++row) {
        const Color32* src = &pixels[size_t(h - 1 - row) * w];
        Color32* dst = &upload_[size_t(row) * w];
        for (int x = 0; x < w; ++x)
            dst[x] = {uint8_t((src[x].r * cr + 127) / 255), uint8_t((src[x].g * cg + 127) / 255), uint8_t((src[x].b * cb + 127) / 255),
                      uint8_t((src[x].a * ca + 127) / 255)};
    }
    SDL_UpdateTexture(static_cast<SDL_Texture*>(tint->texture), nullptr, upload_.data(), w * 4);
    tint->version = cached.version;
    tint->lastFrame = frame_;
    return tint;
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

int SdlRenderer::MaxTextureSize() const {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(Native(renderer_), &info);
    const int w = info.max_texture_width > 0 ? info.max_texture_width : 16384;
    const int h = info.max_texture_height > 0 ? info.max_texture_height : 16384;
    return std::min(w, h);
}

void SdlRenderer::StartFrame() {
    ++frame_;
    drawCalls_ = 0;
    height_ = Height();
    width_ = Width();
    clipEmpty_ = false;
    clip_.reset();
    sdlClip_.reset();
    SDL_RenderSetClipRect(Native(renderer_), nullptr);
    SDL_SetRenderDrawBlendMode(Native(renderer_), SDL_BLENDMODE_BLEND);
}

void SdlRenderer::BeginFrame(Color clearColor) {
    StartFrame();
    if (Byte(clearColor.a) == 255 && DirectSurface()) {
        FillOpaque(SDL_FRect{0, 0, float(width_), float(height_)}, Byte(clearColor.r), Byte(clearColor.g), Byte(clearColor.b));
        return;
    }
    SDL_SetRenderDrawBlendMode(Native(renderer_), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(Native(renderer_), Byte(clearColor.r), Byte(clearColor.g), Byte(clearColor.b), Byte(clearColor.a));
    SDL_RenderClear(Native(renderer_));
    SDL_SetRenderDrawBlendMode(Native(renderer_), SDL_BLENDMODE_BLEND);
}

void SdlRenderer::BeginCoveredFrame() { StartFrame(); }

void SdlRenderer::SetClip(const std::optional<PixelRect>& clip) {
    clip_ = clip;
    sdlClip_.reset();
    if (!clip) {
        clipEmpty_ = false;
        SDL_RenderSetClipRect(Native(renderer_), nullptr);
        return;
    }
    clipEmpty_ = clip->IsEmpty();
    if (clipEmpty_) return;
    SDL_Rect r{clip->x, height_ - (clip->y + clip->height), clip->width, clip->height};
    sdlClip_ = r;
    SDL_RenderSetClipRect(Native(renderer_), &r);
}

bool SdlRenderer::Software() {
    if (software_ < 0) {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(Native(renderer_), &info);
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0 ? 1 : 0;
    }
    return software_ == 1;
}

SdlRenderer::CachedTexture* SdlRenderer::Upload(const Texture2D& texture) {
    CachedTexture& entry = textures_[texture.Id()];
    entry.lastFrame = frame_;
    const bool fresh = !entry.known || entry.width != texture.width() || entry.height != texture.height();
    if (!fresh && entry.version == texture.AppliedVersion()) return &entry;
    if (fresh) {
        Free(entry);
        entry.width = texture.width();
        entry.height = texture.height();
        entry.life = texture.LifeToken();
    }
    const auto& pixels = texture.GetPixels32();
    entry.parts.clear();
    entry.known = true;
    entry.version = texture.AppliedVersion();
    entry.opaque = std::all_of(pixels.begin(), pixels.end(), [](const Color32& c) { return c.a == 255; });
    return &entry;
}

void* SdlRenderer::Untinted(CachedTexture& entry, const Texture2D& texture) {
    if (entry.texture && entry.textureVersion == entry.version) return entry.texture;
    if (!entry.texture) {
        entry.texture = CreateTexture(texture.width(), texture.height());
        if (!entry.texture) {
            LogError(std::string("A texture could not be created: ") + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(static_cast<SDL_Texture*>(entry.texture), SDL_BLENDMODE_BLEND);
        entry.blending = true;
    }
    // SDL wants the top row first; the engine keeps the bottom row first.
    const auto& pixels = texture.GetPixels32();
    upload_.resize(pixels.size());
    const int w = texture.width(), h = texture.height();
    for (int row = 0; row < h; ++row) std::memcpy(&upload_[size_t(row) * w], &pixels[size_t(h - 1 - row) * w], size_t(w) * 4);
    SDL_UpdateTexture(static_cast<SDL_Texture*>(entry.texture), nullptr, upload_.data(), w * 4);
    entry.textureVersion = entry.version;
    return entry.texture;
}

namespace {
bool Same(float a, float b) { return std::fabs(a - b) < 1e-3f; }

// Whether indices[at..at+6) are the two triangles of an axis-aligned quad with one colour, as
// UiMesh::AddQuad makes them (lower-left, upper-left, upper-right, lower-right).
bool IsPlainQuad(std::span<const RenderVertex> v, std::span<const int> indices, size_t at) {
    if (at + 6 > indices.size()) return false;
    const int a = indices[at];
    const int expected[6] = {a, a + 1, a + 2, a, a + 2, a + 3};
    for (int k = 0; k < 6; ++k)
        if (indices[at + k] != expected[k]) return false;
    if (a < 0 || size_t(a) + 4 > v.size()) return false;
    const RenderVertex &ll = v[a], &ul = v[a + 1], &ur = v[a + 2], &lr = v[a + 3];
    return Same(ll.position.x, ul.position.x) && Same(ur.position.x, lr.position.x) && Same(ll.position.y, lr.position.y) &&
           Same(ul.position.y, ur.position.y) && Same(ll.uv.x, ul.uv.x) && Same(ur.uv.x, lr.uv.x) && Same(ll.uv.y, lr.uv.y) &&
           Same(ul.uv.y, ur.uv.y) && ll.color == ul.color && ll.color == ur.color && ll.color == lr.color;
}
} // namespace

void SdlRenderer::DrawGeometry(const Texture2D* texture, std::span<const RenderVertex> vertices, std::span<const int> indices) {
    if (clipEmpty_ || vertices.empty() || indices.empty()) return;
    CachedTexture* cached = texture ? Upload(*texture) : nullptr;
    // SDL's software renderer draws triangles with nearest sampling only (and misplaces texels of
    // very small textures); its copies of rectangles filter properly. Almost everything the UI
    // draws is an upright rectangle, so those go through the copy path there.
    const bool software = Software();
    size_t at = 0;
    while (at < indices.size()) {
        if (software && IsPlainQuad(vertices, indices, at)) {
            DrawQuad(cached, texture, vertices.subspan(size_t(indices[at]), 4));
            at += 6;
            continue;
        }
        size_t end = at + 3;
        while (end < indices.size() && !(software && IsPlainQuad(vertices, indices, end))) end += 3;
        SDL_Texture* native = nullptr;
        if (cached) {
            native = static_cast<SDL_Texture*>(Untinted(*cached, *texture));
            if (!native) return;
            SDL_SetTextureScaleMode(native, texture->filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        }
        if (cached && !cached->blending) {
            SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
            cached->blending = true;
        }
        DrawTriangles(native, vertices, indices.subspan(at, std::min(end, indices.size()) - at));
        at = end;
    }
}

void SdlRenderer::DrawQuad(CachedTexture* cached, const Texture2D* texture, std::span<const RenderVertex> q) {
    SDL_Texture* native = nullptr;
    const RenderVertex &ll = q[0], &ur = q[2];
    const float h = float(height_);
    float x0 = std::min(ll.position.x, ur.position.x), x1 = std::max(ll.position.x, ur.position.x);
    float y0 = std::min(ll.position.y, ur.position.y), y1 = std::max(ll.position.y, ur.position.y);
    SDL_FRect dst{x0, h - y1, x1 - x0, y1 - y0};
    if (dst.w <= 0 || dst.h <= 0) return;
    // Wholly outside the target or the clip (a panel waiting above the screen): nothing to draw.
    if (x1 <= 0 || y1 <= 0 || x0 >= float(width_) || y0 >= h) return;
    if (clip_ && (x1 <= float(clip_->x) || y1 <= float(clip_->y) || x0 >= float(clip_->x + clip_->width) ||
                  y0 >= float(clip_->y + clip_->height)))
        return;
    const Color c = ll.color;
    ++drawCalls_;
    bool opaque = Byte(c.a) == 255 && (!cached || cached->opaque);
    if (!cached) {
        if (opaque) {
            FillOpaque(dst, Byte(c.r), Byte(c.g), Byte(c.b));
            return;
        }
        if (FillBlended(dst, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a))) return;
        SDL_SetRenderDrawColor(Native(renderer_), Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
        SDL_RenderFillRectF(Native(renderer_), &dst);
        return;
    }
    // Texel rectangle (SDL's source rectangles are whole texels), flipped when the texture
    // coordinates run backwards.
    const float tw = float(texture->width()), th = float(texture->height());
    float u0 = std::clamp(ll.uv.x, 0.0f, 1.0f), u1 = std::clamp(ur.uv.x, 0.0f, 1.0f);
    float v0 = std::clamp(ll.uv.y, 0.0f, 1.0f), v1 = std::clamp(ur.uv.y, 0.0f, 1.0f);
    int flip = SDL_FLIP_NONE;
    if ((u0 > u1) != (ll.position.x > ur.position.x)) flip |= SDL_FLIP_HORIZONTAL;
    if ((v0 > v1) != (ll.position.y > ur.position.y)) flip |= SDL_FLIP_VERTICAL;
    int sx0 = int(std::lround(std::min(u0, u1) * tw)), sx1 = int(std::lround(std::max(u0, u1) * tw));
    int sy0 = int(std::lround((1 - std::max(v0, v1)) * th)), sy1 = int(std::lround((1 - std::min(v0, v1)) * th));
    if (sx1 <= sx0) sx1 = std::min(sx0 + 1, texture->width()), sx0 = sx1 - 1;
    if (sy1 <= sy0) sy1 = std::min(sy0 + 1, texture->height()), sy0 = sy1 - 1;
    SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
    // A stretched part of one opaque colour (the middle and edges of a sliced card across the
    // screen) is a fill of that colour: a stretched copy costs the software rasteriser many
    // times a fill.
    if (Byte(c.a) == 255 && (dst.w > float(src.w) + 0.5f || dst.h > float(src.h) + 0.5f)) {
        if (const uint32_t one = UniformColour(*cached, *texture, src.x, src.y, src.w, src.h)) {
            const auto mod = [](uint32_t texel, float tint) { return uint8_t(((texel & 0xFF) * Byte(tint) + 127) / 255); };
            FillOpaque(dst, mod(one >> 24, c.r), mod(one >> 16, c.g), mod(one >> 8, c.b));
            return;
        }
    }
    // A part of a texture that is opaque there (the middle of a sliced card) is copied without
    // blending too; small parts only, so the check stays cheap.
    if (!opaque && Byte(c.a) == 255 && size_t(src.w) * size_t(src.h) <= 256 * 256) {
        const auto& pixels = texture->GetPixels32();
        const int texW = texture->width(), texH = texture->height();
        opaque = true;
        for (int y = src.y; opaque && y < src.y + src.h; ++y) {
            const Color32* row = &pixels[size_t(texH - 1 - y) * texW];
            for (int x = src.x; x < src.x + src.w; ++x)
                if (row[x].a != 255) {
                    opaque = false;
                    break;
                }
        }
    }
    const uint32_t rgba = uint32_t(Byte(c.r)) << 24 | uint32_t(Byte(c.g)) << 16 | uint32_t(Byte(c.b)) << 8 | Byte(c.a);
    bool* blending = &cached->blending;
    if (rgba != 0xFFFFFFFFu) {
        if (CachedTexture::Tint* tint = Tinted(*cached, *texture, rgba)) {
            native = static_cast<SDL_Texture*>(tint->texture);
            blending = &tint->blending;
            SDL_SetTextureScaleMode(native, texture->filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        }
    }
    if (!native) {
        native = static_cast<SDL_Texture*>(Untinted(*cached, *texture));
        if (!native) return;
        SDL_SetTextureScaleMode(native, texture->filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
    if (opaque == *blending) {
        SDL_SetTextureBlendMode(native, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        *blending = !opaque;
    }
    const bool modulate = native == cached->texture;
    // A stretched or mirrored copy is drawn from its kept stretch (the part stretched by SDL's
    // own filter, then mirrored), copied at its own size with the same blending and colour,
    // where that gives the pixels SDL's copy gives (a test compares them): when it lies wholly
    // inside the target and the clip, and when it reaches past the target (SDL then stretches
    // the whole part and copies that in, cut to the target and the clip). One inside the target
    // that the clip cuts is left to SDL, which stretches only the part that shows.
    const SDL_Rect whole{int(dst.x), int(dst.y), int(dst.w), int(dst.h)};
    const bool pastTarget = whole.x < 0 || whole.y < 0 || whole.x + whole.w > width_ || whole.y + whole.h > height_;
    const bool insideClip = !sdlClip_ || (whole.x >= sdlClip_->x && whole.y >= sdlClip_->y && whole.x + whole.w <= sdlClip_->x + sdlClip_->w &&
                                          whole.y + whole.h <= sdlClip_->y + sdlClip_->h);
    const bool ownSize = whole.w == src.w && whole.h == src.h;
    // A mirrored copy is kept for a whole picture at its own size only (SDL's mirrored copies of
    // a part or a stretch come out slightly different); a stretch for smooth filtering only.
    const bool wholePicture = src.x == 0 && src.y == 0 && src.w == texture->width() && src.h == texture->height();
    const bool keep = ownSize ? flip != SDL_FLIP_NONE && wholePicture : flip == SDL_FLIP_NONE && texture->filterMode != FilterMode::Point;
    if (keep && (pastTarget || insideClip) && whole.w > 0 && whole.h > 0 && (modulate || rgba != 0)) {
        if (CachedTexture::Stretch* s = Stretched(*cached, *texture, modulate ? 0 : rgba, src, whole.w, whole.h, flip)) {
            auto* kept = static_cast<SDL_Texture*>(s->texture);
            if (opaque == s->blending) {
                SDL_SetTextureBlendMode(kept, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                s->blending = !opaque;
            }
            if (modulate) {
                SDL_SetTextureColorMod(kept, Byte(c.r), Byte(c.g), Byte(c.b));
                SDL_SetTextureAlphaMod(kept, Byte(c.a));
            }
            const SDL_Rect all{0, 0, whole.w, whole.h};
            const SDL_FRect at{float(whole.x), float(whole.y), float(whole.w), float(whole.h)};
            if (opaque || rgba != 0xFFFFFFFFu || !CopyBlended(kept, all, at)) SDL_RenderCopy(Native(renderer_), kept, &all, &whole);
            if (modulate) {
                SDL_SetTextureColorMod(kept, 255, 255, 255);
                SDL_SetTextureAlphaMod(kept, 255);
            }
            return;
        }
    }
    // A translucent copy at its own size, with nothing multiplied in, is blended here.
    if (!opaque && flip == SDL_FLIP_NONE && (!modulate || rgba == 0xFFFFFFFFu) && whole.w == src.w && whole.h == src.h &&
        CopyBlended(native, src, dst))
        return;
    if (modulate) {
        SDL_SetTextureColorMod(native, Byte(c.r), Byte(c.g), Byte(c.b));
        SDL_SetTextureAlphaMod(native, Byte(c.a));
    }
    // Without a flip the plain copy: SDL's software renderer makes a scratch surface for every
    // flipped (or turned) copy.
    if (flip == SDL_FLIP_NONE) SDL_RenderCopyF(Native(renderer_), native, &src, &dst);
    else SDL_RenderCopyExF(Native(renderer_), native, &src, &dst, 0.0, nullptr, SDL_RendererFlip(flip));
    if (modulate) {
        SDL_SetTextureColorMod(native, 255, 255, 255);
        SDL_SetTextureAlphaMod(native, 255);
    }
}

SdlRenderer::CachedTexture::Stretch* SdlRenderer::Stretched(CachedTexture& cached, const Texture2D& texture, uint32_t tint,
                                                            const SDL_Rect& src, int width, int height, int flip) {
    constexpr size_t kMaxStretches = 4;
    CachedTexture::Stretch* s = nullptr;
    for (auto& k : cached.stretches)
        if (k.x == src.x && k.y == src.y && k.w == src.w && k.h == src.h && k.width == width && k.height == height && k.tint == tint &&
            k.flip == flip)
            s = &k;
    if (!s) {
        if (cached.stretches.size() >= kMaxStretches) {
            auto oldest = std::min_element(cached.stretches.begin(), cached.stretches.end(),
                                           [](const auto& a, const auto& b) { return a.lastFrame < b.lastFrame; });
            if (oldest->texture) SDL_DestroyTexture(static_cast<SDL_Texture*>(oldest->texture));
            cached.stretches.erase(oldest);
        }
        cached.stretches.push_back({nullptr, src.x, src.y, src.w, src.h, width, height, tint, flip, cached.version, frame_, frame_, true});
        return nullptr;
    }
    if (s->version != cached.version && s->texture) {
        // The picture changed: it waits for a second frame at this size again.
        SDL_DestroyTexture(static_cast<SDL_Texture*>(s->texture));
        s->texture = nullptr;
        s->firstFrame = frame_;
        s->version = cached.version;
    }
    s->lastFrame = frame_;
    if (s->texture) return s;
    if (s->version != cached.version) {
        s->version = cached.version;
        s->firstFrame = frame_;
    }
    if (s->firstFrame == frame_) return nullptr;
    // The part's pixels as the SDL texture holds them (rows from the top, the tint multiplied in
    // as Tinted does), stretched by SDL's own filter in the texture's own format.
    const auto& pixels = texture.GetPixels32();
    const int tw = texture.width(), th = texture.height();
    const uint32_t cr = tint >> 24, cg = (tint >> 16) & 255, cb = (tint >> 8) & 255, ca = tint & 255;
    upload_.resize(size_t(src.w) * size_t(src.h));
    for (int row = 0; row < src.h; ++row) {
        const Color32* from = &pixels[size_t(th - 1 - (src.y + row)) * tw + src.x];
        Color32* to = &upload_[size_t(row) * src.w];
        if (!tint) {
            std::memcpy(to, from, size_t(src.w) * sizeof(Color32));
            continue;
        }
        for (int x = 0; x < src.w; ++x)
            to[x] = {uint8_t((from[x].r * cr + 127) / 255), uint8_t((from[x].g * cg + 127) / 255), uint8_t((from[x].b * cb + 127) / 255),
                     uint8_t((from[x].a * ca + 127) / 255)};
    }
    SDL_Surface* part = SDL_CreateRGBSurfaceWithFormatFrom(upload_.data(), src.w, src.h, 32, src.w * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* stretched = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* made = nullptr;
    const bool ownSize = width == src.w && height == src.h;
    bool ready = part && stretched;
    if (ready && ownSize) {
        for (int row = 0; row < height; ++row)
            std::memcpy(static_cast<uint8_t*>(stretched->pixels) + size_t(row) * stretched->pitch, &upload_[size_t(row) * width],
                        size_t(width) * 4);
    } else if (ready) {
        ready = SDL_SoftStretchLinear(part, nullptr, stretched, nullptr) == 0;
    }
    if (ready && flip != SDL_FLIP_NONE) {
        // Mirrored after the stretch, as SDL's own mirrored copy does it.
        auto row = [&](int y) { return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(stretched->pixels) + size_t(y) * stretched->pitch); };
        if (flip & SDL_FLIP_HORIZONTAL)
            for (int y = 0; y < height; ++y) std::reverse(row(y), row(y) + width);
        if (flip & SDL_FLIP_VERTICAL)
            for (int y = 0; y < height / 2; ++y) std::swap_ranges(row(y), row(y) + width, row(height - 1 - y));
    }
    if (ready) {
        made = static_cast<SDL_Texture*>(CreateTexture(width, height));
        if (made && SDL_UpdateTexture(made, nullptr, stretched->pixels, stretched->pitch) != 0) {
            SDL_DestroyTexture(made);
            made = nullptr;
        }
        if (made) SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    }
    SDL_FreeSurface(stretched);
    SDL_FreeSurface(part);
    if (!made) return nullptr;
    s->texture = made;
    s->blending = true;
    return s;
}

void SdlRenderer::FillOpaque(const SDL_FRect& dst, uint8_t r, uint8_t g, uint8_t b) {
    auto* surface = static_cast<SDL_Surface*>(DirectSurface());
    if (!surface) {
        SDL_SetRenderDrawColor(Native(renderer_), r, g, b, 255);
        SDL_SetRenderDrawBlendMode(Native(renderer_), SDL_BLENDMODE_NONE);
        SDL_RenderFillRectF(Native(renderer_), &dst);
        SDL_SetRenderDrawBlendMode(Native(renderer_), SDL_BLENDMODE_BLEND);
        return;
    }
    SDL_Rect area;
    if (!FillArea(dst, surface, area)) return;
    // What SDL still has queued is drawn first, so the order of the draws holds.
    SDL_RenderFlush(Native(renderer_));
    const uint32_t pixel = SDL_MapRGBA(surface->format, r, g, b, 255);
    // SDL's fill writes past the cache: fast for wide rows that start and end on 16-byte
    // boundaries, many times slower on others and for narrow ones (a chart's bars). A wide
    // rectangle has its middle filled by SDL and the few columns before the first boundary and
    // after the last written here; a narrow one (or rows of a surface whose pitch is no multiple
    // of 16, which all start differently) is written here whole.
    int head = area.w, body = 0;
    if (surface->pitch % 16 == 0 && area.w >= 256) {
        const auto start = reinterpret_cast<uintptr_t>(static_cast<uint8_t*>(surface->pixels) + size_t(area.y) * surface->pitch) +
                           uintptr_t(area.x) * 4;
        head = std::min(area.w, int(((16 - (start & 15)) & 15) / 4));
        body = (area.w - head) & ~3;
    }
    const int tail = area.w - head - body;
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    if (head > 0 || tail > 0)
        for (int row = area.y; row < area.y + area.h; ++row) {
            auto* line = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + size_t(row) * surface->pitch) + area.x;
            std::fill_n(line, head, pixel);
            std::fill_n(line + head + body, tail, pixel);
        }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (body > 0) {
        SDL_Rect middle{area.x + head, area.y, body, area.h};
        SDL_Rect everything{0, 0, surface->w, surface->h};
        SDL_SetClipRect(surface, &everything);  // the renderer sets its own clip on the surface before it draws
        SDL_FillRect(surface, &middle, pixel);
    }
}

bool SdlRenderer::FillArea(const SDL_FRect& dst, const void* target, SDL_Rect& area) const {
    const auto* surface = static_cast<const SDL_Surface*>(target);
    // The pixels SDL's software renderer fills for this rectangle (each of x, y, width and height
    // cut to a whole number, at least one pixel wide and tall), inside the clip and the surface.
    SDL_Rect rect{int(dst.x), int(dst.y), std::max(int(dst.w), 1), std::max(int(dst.h), 1)};
    SDL_Rect bounds{0, 0, surface->w, surface->h};
    if (sdlClip_ && !SDL_IntersectRect(&bounds, &*sdlClip_, &bounds)) return false;
    return SDL_IntersectRect(&rect, &bounds, &area);
}

bool SdlRenderer::FillBlended(const SDL_FRect& dst, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    auto* surface = static_cast<SDL_Surface*>(DirectSurface());
    if (!surface || surface->format->format != SDL_PIXELFORMAT_RGBA32) return false;
    SDL_Rect area;
    if (!FillArea(dst, surface, area)) return true;
    SDL_RenderFlush(Native(renderer_));
    // SDL's blended fill: the colour multiplied by its alpha once, then every channel of the
    // pixel (alpha too) scaled by 255 - alpha, divided down as SDL does, and the colour added.
    const auto mul = [](unsigned x, unsigned y) { return (x * y) / 255; };
    const uint8_t add[4] = {uint8_t(mul(r, a)), uint8_t(mul(g, a)), uint8_t(mul(b, a)), a};
    const unsigned keep = 255u - a;
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    // keep × channel / 255 rounded down, as (t + 1 + t / 256) / 256: the same for every product
    // of two bytes, and a form the compiler turns into vector code.
    for (int row = area.y; row < area.y + area.h; ++row) {
        uint8_t* p = static_cast<uint8_t*>(surface->pixels) + size_t(row) * surface->pitch + size_t(area.x) * 4;
        for (int x = 0; x < area.w; ++x, p += 4)
            for (int k = 0; k < 4; ++k) {
                const uint16_t t = uint16_t(keep * p[k]);
                p[k] = uint8_t(((t + 1 + (t >> 8)) >> 8) + add[k]);
            }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return true;
}

void* SdlRenderer::CreateTexture(int width, int height) {
    // Where this object writes the surface itself, the software renderer's textures are made
    // streaming: locking one gives its pixels in place, which CopyBlended reads.
    const int access = DirectSurface() ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    return SDL_CreateTexture(Native(renderer_), SDL_PIXELFORMAT_RGBA32, access, width, height);
}

namespace {
// One row of SDL's blended copy of RGBA pixels onto RGBA pixels: a transparent pixel leaves the
// target as it is, an opaque one replaces it, and otherwise each colour channel becomes
// (s × a >> 8) + (d × (255 − a) >> 8) and the alpha (255 × a >> 8) + (dA × (255 − a) >> 8).
void BlendRow(uint32_t* d, const uint32_t* s, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32(int(0xFF000000u));
    const __m128i all = _mm_set1_epi16(255);
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i sa = _mm_and_si128(sv, alphaMask);
        const __m128i transparent = _mm_cmpeq_epi32(sa, zero);
        const int clear = _mm_movemask_epi8(transparent);
        if (clear == 0xFFFF) continue;
        const __m128i opaque = _mm_cmpeq_epi32(sa, alphaMask);
        if (_mm_movemask_epi8(opaque) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), sv);
            continue;
        }
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i s1 = _mm_or_si128(sv, alphaMask);  // the alpha channel blends 255 in
        const __m128i a32 = _mm_srli_epi32(sv, 24);
        const __m128i a16 = _mm_or_si128(a32, _mm_slli_epi32(a32, 16));
        const __m128i aLo = _mm_unpacklo_epi32(a16, a16), aHi = _mm_unpackhi_epi32(a16, a16);
        const auto blend = [&](__m128i sc, __m128i dc, __m128i a) {
            return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(sc, a), 8), _mm_srli_epi16(_mm_mullo_epi16(dc, _mm_sub_epi16(all, a)), 8));
        };
        const __m128i lo = blend(_mm_unpacklo_epi8(s1, zero), _mm_unpacklo_epi8(dv, zero), aLo);
        const __m128i hi = blend(_mm_unpackhi_epi8(s1, zero), _mm_unpackhi_epi8(dv, zero), aHi);
        __m128i out = _mm_packus_epi16(lo, hi);
        out = _mm_or_si128(_mm_and_si128(transparent, dv), _mm_andnot_si128(transparent, out));
        out = _mm_or_si128(_mm_and_si128(opaque, sv), _mm_andnot_si128(opaque, out));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), out);
    }
#endif
    for (; i < n; ++i) {
        const uint32_t a = s[i] >> 24;
        if (a == 0) continue;
        if (a == 255) {
            d[i] = s[i];
            continue;
        }
        const uint32_t src = s[i] | 0xFF000000u, dst = d[i];
        uint32_t out = 0;
        for (int k = 0; k < 32; k += 8)
            out |= ((((src >> k) & 255) * a >> 8) + (((dst >> k) & 255) * (255 - a) >> 8)) << k;
        d[i] = out;
    }
}
} // namespace

bool SdlRenderer::CopyBlended(void* nativeTexture, const SDL_Rect& src, const SDL_FRect& dst) {
    auto* surface = static_cast<SDL_Surface*>(DirectSurface());
    if (!surface || surface->format->format != SDL_PIXELFORMAT_RGBA32) return false;
    auto* texture = static_cast<SDL_Texture*>(nativeTexture);
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
    SDL_UnlockTexture(texture);  // the software renderer's lock hands out the pixels themselves
    // Placed as SDL's copy places it (x and y cut to whole numbers), cut to the clip and the surface.
    const SDL_Rect to{int(dst.x), int(dst.y), src.w, src.h};
    SDL_Rect bounds{0, 0, surface->w, surface->h}, area;
    if (sdlClip_ && !SDL_IntersectRect(&bounds, &*sdlClip_, &bounds)) return true;
    if (!SDL_IntersectRect(&to, &bounds, &area)) return true;
    SDL_RenderFlush(Native(renderer_));
    const int fromX = src.x + (area.x - to.x), fromY = src.y + (area.y - to.y);
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    for (int row = 0; row < area.h; ++row) {
        auto* line = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + size_t(area.y + row) * surface->pitch) + area.x;
        const auto* from = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) + size_t(fromY + row) * pitch) + fromX;
        BlendRow(line, from, area.w);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return true;
}

uint32_t SdlRenderer::UniformColour(CachedTexture& cached, const Texture2D& texture, int x, int y, int w, int h) {
    for (const auto& p : cached.parts)
        if (p.x == x && p.y == y && p.w == w && p.h == h) return p.rgba;
    // Small parts only, so the check stays cheap; a handful remembered per texture.
    if (size_t(w) * size_t(h) > 256 * 256 || cached.parts.size() >= 32) return 0;
    const auto& pixels = texture.GetPixels32();
    const int tw = texture.width(), th = texture.height();
    const Color32 first = pixels[size_t(th - 1 - y) * tw + x];
    bool uniform = first.a == 255;
    for (int row = y; uniform && row < y + h; ++row) {
        const Color32* line = &pixels[size_t(th - 1 - row) * tw];
        for (int col = x; col < x + w; ++col)
            if (line[col].r != first.r || line[col].g != first.g || line[col].b != first.b || line[col].a != 255) {
                uniform = false;
                break;
            }
    }
    const uint32_t rgba = uniform ? uint32_t(first.r) << 24 | uint32_t(first.g) << 16 | uint32_t(first.b) << 8 | 0xFF : 0;
    cached.parts.push_back({x, y, w, h, rgba});
    return rgba;
}

void SdlRenderer::DrawTriangles(void* nativeTexture, std::span<const RenderVertex> vertices, std::span<const int> indices) {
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
    if (SDL_RenderGeometryRaw(Native(renderer_), static_cast<SDL_Texture*>(nativeTexture), xy_.data(), 2 * sizeof(float),
                              reinterpret_cast<const SDL_Color*>(colors_.data()), 4, uv_.data(), 2 * sizeof(float), int(n), indices.data(),
                              int(indices.size()), sizeof(int)) != 0) {
        if (!geometryErrorLogged_) {
            geometryErrorLogged_ = true;
            LogError(std::string("Drawing failed: ") + SDL_GetError());
        }
    }
}

void SdlRenderer::EndFrame() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastFrame > kUnusedFrames || it->second.life.expired()) {
            Free(it->second);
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
