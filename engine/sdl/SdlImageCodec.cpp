/*
 * Turns encoded pictures into bottom-up RGBA pixels, and such pixels into PNG bytes, all in
 * memory. Both decoders load an SDL surface and hand it to FromSurface, which converts, flips and
 * frees it; EncodePng flips the rows back and writes through a VectorSink. SvgOwnSize only reads
 * the text of the <svg> tag and rasterises nothing.
 */
#include "engine/sdl/SdlImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace engine {

namespace {
void EnsureImageInit() {
    static bool done = false;
    if (done) return;
    done = true;
    // The result is not kept, so a codec that is unavailable shows up later, when a picture fails
    // to load.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

// Copies any surface into RGBA8 pixels with the bottom row first.
Result<DecodedImage> FromSurface(SDL_Surface* loaded) {
    // Null is accepted so that callers can pass a loader's result straight in. A surface that is
    // passed in belongs to this function and is freed even when the conversion fails.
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
        // Surface rows can be padded to a pitch wider than width × 4, so each is copied singly.
        // With a height of 4, surface row 0 lands in pixel row 3.
        std::memcpy(&out.pixels[size_t(rgba->h - 1 - row) * rgba->w], src, size_t(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    if (out.width <= 0 || out.height <= 0) return Result<DecodedImage>::Failure("the picture is empty");
    return out;
}

// An SDL_RWops that appends what is written to a vector (SDL has no growing memory stream).
struct VectorSink {
    // The stream keeps a bare pointer to `target`, which must outlive it; closing frees the stream
    // and leaves the vector alone.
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
            // SDL expects the number of objects written, not bytes; a smaller number would signal
            // an error.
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
    // The stream reads `bytes` in place, without a copy. The 1 makes IMG_Load_RW close the stream,
    // whether or not decoding works.
    return FromSurface(IMG_Load_RW(rw, 1));
}

Result<DecodedImage> SdlImageCodec::DecodeSvg(std::span<const uint8_t> bytes, int width, int height) {
    EnsureImageInit();
    if (bytes.empty()) return Result<DecodedImage>::Failure("the picture is empty");
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    // A side of 0 makes SDL_image follow the aspect ratio: 200 by 0 for a 100 × 50 picture gives
    // 200 × 100. Negative sides count as 0.
    SDL_Surface* s = (width > 0 || height > 0) ? IMG_LoadSizedSVG_RW(rw, std::max(width, 0), std::max(height, 0)) : IMG_LoadSVG_RW(rw);
    // Unlike IMG_Load_RW above, the SVG loaders leave the stream open, so it is closed here.
    SDL_RWclose(rw);
    return FromSurface(s);
}

namespace {
// The value of attribute `name` in the element text `tag`, or an empty view.
std::string_view Attribute(std::string_view tag, std::string_view name) {
    size_t at = 0;
    while ((at = tag.find(name, at)) != std::string_view::npos) {
        // The name must follow white space, so a search for "width" passes over "stroke-width".
        const bool starts = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
        size_t i = at + name.size();
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (starts && i < tag.size() && tag[i] == '=') {
            ++i;
            while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
            if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return {};
            const char quote = tag[i];
            const size_t end = tag.find(quote, i + 1);
            if (end == std::string_view::npos) return {};
            // The view points into `tag` and is valid only as long as that text is.
            return tag.substr(i + 1, end - i - 1);
        }
        at += name.size();
    }
    return {};
}

// A length of plain digits or with "px"; 0 when it is anything else.
float PlainLength(std::string_view text) {
    // strtof needs a terminated string, which a view does not promise. `rest` below points into
    // this copy.
    std::string s(text);
    char* end = nullptr;
    const float v = std::strtof(s.c_str(), &end);
    if (end == s.c_str()) return 0;
    std::string_view rest(end);
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back()))) rest.remove_suffix(1);
    // "24px" gives 24, while "100%" and "2em" give 0. The bounds also turn away NaN and infinity,
    // and keep the value within range for the later conversion to int.
    return (rest.empty() || rest == "px") && v > 0 && v < 100000 ? v : 0;
}
} // namespace

Result<std::pair<int, int>> SdlImageCodec::SvgOwnSize(std::span<const uint8_t> bytes) {
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    size_t open = text.find("<svg");
    if (open == std::string_view::npos) return Result<std::pair<int, int>>::Failure("no <svg> element");
    const size_t close = text.find('>', open);
    if (close == std::string_view::npos) return Result<std::pair<int, int>>::Failure("no <svg> element");
    const std::string_view tag = text.substr(open, close - open);
    float w = PlainLength(Attribute(tag, "width"));
    float h = PlainLength(Attribute(tag, "height"));
    // One unusable side is enough to take both from the viewBox: width="50" height="100%"
    // viewBox="0 0 24 12" gives 24 × 12.
    if (w <= 0 || h <= 0) {
        float box[4] = {};
        std::string view(Attribute(tag, "viewBox"));
        // SVG allows commas between the numbers, but sscanf's format skips only white space, so
        // "0,0,24,24" would stop after the first number.
        for (char& c : view)
            if (c == ',') c = ' ';
        // The negated comparisons also reject NaN, which `box[2] <= 0` would let through.
        if (std::sscanf(view.c_str(), "%f %f %f %f", &box[0], &box[1], &box[2], &box[3]) != 4 || !(box[2] > 0) || !(box[3] > 0) ||
            box[2] >= 100000 || box[3] >= 100000)
            return Result<std::pair<int, int>>::Failure("the <svg> element gives no size");
        w = box[2];
        h = box[3];
    }
    // The SVG decoder truncates to whole pixels.
    const int iw = int(w), ih = int(h);
    // A side such as 0.5 passes the checks above but truncates to 0.
    if (iw <= 0 || ih <= 0) return Result<std::pair<int, int>>::Failure("the <svg> element gives no size");
    return std::pair<int, int>{iw, ih};
}

Result<std::vector<uint8_t>> SdlImageCodec::EncodePng(int width, int height, const std::vector<Color32>& pixels) {
    EnsureImageInit();
    // The count must match exactly, because the copy below reads height full rows from `pixels`.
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
    // The 1 makes the save close the stream, which frees it; the bytes stay in `out`. A stream
    // that could not be made counts as a failed save.
    int rc = rw ? IMG_SavePNG_RW(s, rw, 1) : -1;
    SDL_FreeSurface(s);
    if (rc != 0 || out.empty()) return Result<std::vector<uint8_t>>::Failure(std::string("cannot encode the picture: ") + IMG_GetError());
    return out;
}

} // namespace engine
