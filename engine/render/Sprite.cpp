/*
 * Builds sprites from a texture region or from SVG bytes and picks the texture each one is drawn
 * with. A bitmap sprite hands out its one texture, while a vector sprite keeps the bytes and
 * rasterises them on demand into rasters_, keyed by the longer side in pixels. texture() and
 * TextureForPixelSize() share that cache and fill it from const methods, without locking. A raster
 * that failed stays in the cache as null, so the same size is not decoded and warned about again.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Raster sizes for vector pictures: steps of about ×1.5 (16, 24, 32, 48, 64, 96 …), so that a
// picture is never drawn more than 1.5 times smaller than it was rasterised, and an animated size
// only rasterises a handful of times.
int RasterStep(float pixels) {
    int step = 16;
    int half = 24;
    for (;;) {
        if (pixels <= step) return step;
        if (pixels <= half) return half;
        step *= 2;
        half *= 2;
        // Ends the loop at the cap: 1500 still fits the half step 1536, while 1600 or 5000 gets
        // 2048.
        if (step >= 2048) return 2048;
    }
}
} // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const SpriteDef& def) {
    if (!texture) return CreateMissing(def.name);
    auto s = std::shared_ptr<Sprite>(new Sprite());
    s->texture_ = std::move(texture);
    s->missing_ = false;
    // A rect without a positive width and height stands for the whole texture.
    s->rect_ = def.rect.width > 0 && def.rect.height > 0 ? def.rect : Rect{0, 0, float(s->texture_->width()), float(s->texture_->height())};
    s->pivot_ = def.pivot;
    s->pixelsPerUnit_ = def.pixelsPerUnit > 0 ? def.pixelsPerUnit : 100;
    s->border_ = def.border;
    s->name_ = def.name;
    return s;
}

std::shared_ptr<Sprite> Sprite::CreateVector(std::shared_ptr<const std::vector<uint8_t>> svg, std::shared_ptr<Texture2D> texture,
                                             const SpriteDef& def) {
    auto s = Create(std::move(texture), def);
    if (!s->IsMissing()) {
        s->svg_ = std::move(svg);
        // Replaces whatever rect the definition gave, because a vector raster shows the whole
        // picture.
        s->rect_ = {0, 0, float(s->texture_->width()), float(s->texture_->height())};
        // Seeds the cache, so a draw at the picture's own size reuses this texture instead of
        // decoding the SVG.
        s->rasters_[std::max(s->texture_->width(), s->texture_->height())] = s->texture_;
    }
    return s;
}

std::shared_ptr<Sprite> Sprite::CreateVector(std::shared_ptr<const std::vector<uint8_t>> svg, int width, int height, const SpriteDef& def) {
    if (!svg || width <= 0 || height <= 0) return CreateMissing(def.name);
    auto s = std::shared_ptr<Sprite>(new Sprite());
    s->svg_ = std::move(svg);
    s->missing_ = false;
    s->rect_ = {0, 0, float(width), float(height)};
    s->pivot_ = def.pivot;
    s->pixelsPerUnit_ = def.pixelsPerUnit > 0 ? def.pixelsPerUnit : 100;
    s->border_ = def.border;
    s->name_ = def.name;
    return s;
}

const std::shared_ptr<Texture2D>& Sprite::texture() const {
    if (!texture_ && svg_) {
        const bool wide = rect_.width >= rect_.height;
        const int own = int(wide ? rect_.width : rect_.height);
        // A null found here is an earlier failure at this size; texture_ then stays null and the
        // result is a null texture.
        if (auto it = rasters_.find(own); it != rasters_.end()) texture_ = it->second;
        else texture_ = rasters_[own] = Rasterise(own);
    }
    return texture_;
}

std::shared_ptr<Texture2D> Sprite::Rasterise(int longerSide) const {
    const bool wide = rect_.width >= rect_.height;
    TextureLoadOptions options;
    (wide ? options.width : options.height) = longerSide;
    auto raster = Texture2D::LoadFromMemory(*svg_, true, options);
    if (!raster) {
        LogWarning("Picture " + name_ + " could not be drawn at " + std::to_string(longerSide) + " pixels: " + raster.ErrorText());
        return nullptr;
    }
    return raster.Value();
}

std::shared_ptr<Sprite> Sprite::CreateMissing(std::string name) {
    auto s = std::shared_ptr<Sprite>(new Sprite());
    s->rect_ = {0, 0, 100, 100};
    s->pivot_ = {0.5f, 0.5f};
    s->name_ = std::move(name);
    return s;
}

Rect Sprite::UvRect() const {
    // Also keeps the division below away from a missing texture. For a bitmap, x 64 and width 32
    // in a texture 256 wide give 0.25 and 0.125.
    if (!texture_ || svg_) return {0, 0, 1, 1};  // a vector raster covers the whole picture
    float w = float(texture_->width());
    float h = float(texture_->height());
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

Vector2 Sprite::WorldSize() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }

std::shared_ptr<Texture2D> Sprite::TextureForPixelSize(float pixelWidth, float pixelHeight) const {
    if (missing_) return nullptr;
    if (!svg_) return texture_;
    // The longer side of the drawn size decides; the raster keeps the picture's aspect ratio.
    const bool wide = rect_.width >= rect_.height;
    float drawn = wide ? pixelWidth : pixelHeight;
    // Written as a negation so that NaN, like zero and negative sizes, falls back to the picture's
    // own size.
    if (!(drawn > 0)) return texture();
    // The first draw rasterises at the drawn size itself, so a still picture is rasterised once
    // and copied without scaling; other sizes after it go by steps.
    const int exact = std::clamp(int(std::ceil(drawn - 0.01f)), 1, 2048);
    int size = exact;
    // If the first draw is 100 pixels, 100 is rasterised exactly. A later 101 is not cached, so it
    // goes to step 128, and returning to 100 finds the first raster again.
    if (firstDrawn_ == 0) firstDrawn_ = exact;
    else if (exact != firstDrawn_ && !rasters_.contains(exact)) size = RasterStep(drawn);
    if (auto it = rasters_.find(size); it != rasters_.end()) return it->second ? it->second : texture();
    auto raster = Rasterise(size);
    // Reads the member rather than calling texture(), which could rasterise the own size just to
    // copy its filter mode.
    if (raster && texture_) raster->filterMode = texture_->filterMode;
    rasters_[size] = raster;
    return raster ? raster : texture();
}

} // namespace engine
