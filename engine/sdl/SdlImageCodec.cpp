#include "engine/sdl/SdlImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {

namespace {
void EnsureImageInit() {
    static bool done = false;
    if (done) return;
    done = true;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

// Copies any surface into RGBA8 pixels with the bottom row first.
Result<DecodedImage> FromSurface(SDL_Surface* loaded) {
    if (!loaded) return Result<DecodedImage>::Failure(std::string("cannot decode the picture: ") + IMG_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return Result<DecodedImage>::Failure(std::string("cannot convert the picture: ") + SDL_GetError());
    DecodedImage out;
    out.width = rgba->w;
    out.height = rgba->h;
    out.pixels.resize(size_t(rgba->w) * rgba->h);
    SDL_LockSurface(rgba);
    for (int row = 0; row < rgba->h; ++row) {
        const auto* src = static_cast<const uint8_t*>(rgba->pixels) + size_t(row) * rgba->pitch;
        std::memcpy(&out.pixels[size_t(rgba->h - 1 - row) * rgba->w], src, size_t(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    if (out.width <= 0 || out.height <= 0) return Result<DecodedImage>::Failure("the picture is empty");
    return out;
}

// An SDL_RWops that appends what is written to a vector (SDL has no growing memory stream).
struct VectorSink {
    static SDL_RWops* Open(std::vector<uint8_t>* target) {
        SDL_RWops* rw = SDL_AllocRW();
        if (!rw) return nullptr;
        rw->type = SDL_RWOPS_UNKNOWN;
        rw->hidden.unknown.data1 = target;
        rw->size = [](SDL_RWops* ctx) -> Sint64 { return Sint64(static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1)->size()); };
        rw->seek = [](SDL_RWops* ctx, Sint64, int whence) -> Sint64 {
            // PNG writing only appends; report the end.
            return Sint64(static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1)->size());
        };
        rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
        rw->write = [](SDL_RWops* ctx, const void* data, size_t size, size_t count) -> size_t {
            auto* v = static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1);
            const auto* bytes = static_cast<const uint8_t*>(data);
            v->insert(v->end(), bytes, bytes + size * count);
            return count;
        };
        rw->close = [](SDL_RWops* ctx) -> int {
            SDL_FreeRW(ctx);
            return 0;
        };
        return rw;
    }
};
} // namespace

Result<DecodedImage> SdlImageCodec::Decode(std::span<const uint8_t> bytes) {
    EnsureImageInit();
    if (bytes.empty()) return Result<DecodedImage>::Failure("the picture is empty");
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    return FromSurface(IMG_Load_RW(rw, 1));
}

Result<DecodedImage> SdlImageCodec::DecodeSvg(std::span<const uint8_t> bytes, int width, int height) {
    EnsureImageInit();
    if (bytes.empty()) return Result<DecodedImage>::Failure("the picture is empty");
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* s = (width > 0 || height > 0) ? IMG_LoadSizedSVG_RW(rw, std::max(width, 0), std::max(height, 0)) : IMG_LoadSVG_RW(rw);
    SDL_RWclose(rw);
    return FromSurface(s);
}

Result<std::vector<uint8_t>> SdlImageCodec::EncodePng(int width, int height, const std::vector<Color32>& pixels) {
    EnsureImageInit();
    if (width <= 0 || height <= 0 || pixels.size() != size_t(width) * height)
        return Result<std::vector<uint8_t>>::Failure("cannot encode a picture of that size");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return Result<std::vector<uint8_t>>::Failure(std::string("cannot encode the picture: ") + SDL_GetError());
    SDL_LockSurface(s);
    for (int row = 0; row < height; ++row)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + size_t(row) * s->pitch, &pixels[size_t(height - 1 - row) * width], size_t(width) * 4);
    SDL_UnlockSurface(s);
    std::vector<uint8_t> out;
    SDL_RWops* rw = VectorSink::Open(&out);
    int rc = rw ? IMG_SavePNG_RW(s, rw, 1) : -1;
    SDL_FreeSurface(s);
    if (rc != 0 || out.empty()) return Result<std::vector<uint8_t>>::Failure(std::string("cannot encode the picture: ") + IMG_GetError());
    return out;
}

} // namespace engine
