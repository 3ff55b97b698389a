/*
 * Holds an image in memory as rows of 32-bit colours, with loading, pixel access and PNG saving
 * around that one array. Loading from a file reads the bytes and goes on through LoadFromMemory,
 * where the codec decodes them. Reads outside the image are wrapped or clamped by wrapMode, while
 * single-pixel writes outside it are dropped. Each content change resets opaque_, the cached
 * answer of IsOpaque(). The id and appliedVersion_ let renderers tell textures and their contents
 * apart.
 */
#include "engine/render/Texture2D.h"

#include "engine/sdl/SdlImageCodec.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <fstream>
#include <iterator>

namespace engine {

namespace {
// Atomic, so textures constructed on different threads still get distinct ids.
std::atomic<uint64_t> nextTextureId{1};

// Adding 0.5 before the cast rounds to nearest: 0.5 becomes 127.5, then 128. Clamping first keeps
// the result within a byte.
uint8_t ToByte(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

int Wrap(int v, int size, TextureWrapMode mode) {
    if (mode == TextureWrapMode::Repeat) {
        // The remainder of a negative number is negative in C++, so it is shifted up: with size 4,
        // -1 becomes 3 and 5 becomes 1.
        int m = v % size;
        return m < 0 ? m + size : m;
    }
    return std::clamp(v, 0, size - 1);
}

Result<std::vector<uint8_t>> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Result<std::vector<uint8_t>>::Failure("cannot open " + path.string());
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return Result<std::vector<uint8_t>>::Failure("cannot read " + path.string());
    return bytes;
}
} // namespace

Color32 Color32::From(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// The sizes are raised to at least 1 before multiplying, so a negative one cannot turn into a huge
// allocation ahead of the assert.
Texture2D::Texture2D(int width, int height) : Texture2D(width, height, std::vector<Color32>(size_t(std::max(width, 1)) * std::max(height, 1))) {}

Texture2D::Texture2D(int width, int height, std::vector<Color32> pixels)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), pixels_(std::move(pixels)), id_(nextTextureId++) {
    assert(width > 0 && height > 0 && "a texture needs a positive size");
    assert(pixels_.size() == size_t(width_) * height_);
}

// A copy is a separate texture with its own id, so changes to either one cannot be mistaken for
// changes to the other.
Texture2D::Texture2D(const Texture2D& other)
    : wrapMode(other.wrapMode), filterMode(other.filterMode), width_(other.width_), height_(other.height_), pixels_(other.pixels_),
      id_(nextTextureId++) {}

Texture2D& Texture2D::operator=(const Texture2D& other) {
    if (this == &other) return *this;
    wrapMode = other.wrapMode;
    filterMode = other.filterMode;
    width_ = other.width_;
    height_ = other.height_;
    pixels_ = other.pixels_;
    opaque_ = -1;
    ++appliedVersion_;  // same id, new content: renderers must upload it again
    return *this;
}

Result<std::shared_ptr<Texture2D>> Texture2D::LoadFromFile(const std::filesystem::path& path, const TextureLoadOptions& options) {
    auto bytes = ReadFile(path);
    if (!bytes) return Error{bytes.ErrorText()};
    // Only the extension chooses the SVG decoder, in any letter case; other files go to the bitmap
    // decoder.
    std::string ext = path.extension().string();
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    auto texture = LoadFromMemory(bytes.Value(), ext == ".svg", options);
    if (!texture) return Error{path.string() + ": " + texture.ErrorText()};
    return texture;
}

Result<std::shared_ptr<Texture2D>> Texture2D::LoadFromMemory(std::span<const uint8_t> bytes, bool isSvg, const TextureLoadOptions& options) {
    auto image = isSvg ? SdlImageCodec::DecodeSvg(bytes, options.width, options.height) : SdlImageCodec::Decode(bytes);
    if (!image) return Error{image.ErrorText()};
    DecodedImage& d = image.Value();
    return std::make_shared<Texture2D>(d.width, d.height, std::move(d.pixels));
}

// With width 4 and height 3, (-1, 1) gives 1 * 4 + 3 = 7 when repeating and 1 * 4 + 0 = 4 when
// clamping.
int Texture2D::Index(int x, int y) const { return Wrap(y, height_, wrapMode) * width_ + Wrap(x, width_, wrapMode); }

Color32 Texture2D::GetPixel32(int x, int y) const { return pixels_[Index(x, y)]; }

Color Texture2D::GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }

Color Texture2D::GetPixelBilinear(float u, float v) const {
    // Texel centres lie at half positions, hence the 0.5. At width 4, u = 0.5 gives 1.5, an even
    // blend of columns 1 and 2; u = 0 gives -0.5, so column -1 is read and resolved by the wrap
    // mode.
    float fx = u * width_ - 0.5f;
    float fy = v * height_ - 0.5f;
    int x0 = int(std::floor(fx));
    int y0 = int(std::floor(fy));
    float tx = fx - x0;
    float ty = fy - y0;
    Color a = Color::Lerp(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    Color b = Color::Lerp(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Color::Lerp(a, b, ty);
}

void Texture2D::SetPixel(int x, int y, Color color) { SetPixel32(x, y, Color32::From(color)); }

void Texture2D::SetPixel32(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[size_t(y) * width_ + x] = color;
    opaque_ = -1;
}

std::vector<Color> Texture2D::GetPixels() const {
    std::vector<Color> out;
    out.reserve(pixels_.size());
    for (Color32 p : pixels_) out.push_back(p.ToColor());
    return out;
}

void Texture2D::SetPixels(const std::vector<Color>& pixels) {
    assert(pixels.size() == pixels_.size() && "SetPixels needs width × height colours");
    // Asserts vanish in builds with NDEBUG, so a wrong count is also refused here, leaving the
    // pixels as they were.
    if (pixels.size() != pixels_.size()) return;
    for (size_t i = 0; i < pixels.size(); ++i) pixels_[i] = Color32::From(pixels[i]);
    opaque_ = -1;
}

void Texture2D::SetPixels32(std::vector<Color32> pixels) {
    assert(pixels.size() == pixels_.size() && "SetPixels32 needs width × height colours");
    if (pixels.size() != pixels_.size()) return;
    pixels_ = std::move(pixels);
    opaque_ = -1;
}

void Texture2D::Fill(Color32 color) {
    std::fill(pixels_.begin(), pixels_.end(), color);
    opaque_ = -1;
}

bool Texture2D::IsOpaque() const {
    // A negative value means not known yet. The scan runs once and its result is kept until the
    // next write; a single pixel with alpha 254 makes the answer false.
    if (opaque_ < 0) opaque_ = std::all_of(pixels_.begin(), pixels_.end(), [](const Color32& c) { return c.a == 255; }) ? 1 : 0;
    return opaque_ == 1;
}

Result<std::vector<uint8_t>> Texture2D::EncodeToPNG() const { return SdlImageCodec::EncodePng(width_, height_, pixels_); }

Result<void> Texture2D::SaveToPNG(const std::filesystem::path& path) const {
    // Encoding comes first, so a failure there leaves the disk untouched.
    auto png = EncodeToPNG();
    if (!png) return Error{png.ErrorText()};
    // Written next to the target and renamed over it, so a reader never sees half a file.
    std::filesystem::path temp = path;
    temp += ".part";
    {
        // The stream lives in its own block so that it is flushed and closed before the rename;
        // Windows may refuse to rename a file that is still open.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return Result<void>::Failure("cannot write " + path.string());
        out.write(reinterpret_cast<const char*>(png.Value().data()), std::streamsize(png.Value().size()));
        if (!out) return Result<void>::Failure("cannot write " + path.string());
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        // The failure is already decided, so ec can be reused and a failed cleanup is ignored.
        std::filesystem::remove(temp, ec);
        return Result<void>::Failure("cannot write " + path.string());
    }
    return Result<void>::Success();
}

} // namespace engine
