#pragma once
// Texture2D: a bitmap of RGBA8 pixels that the renderers draw and that code can read and write.
//
// Coordinates follow the engine's convention: pixel (0, 0) is the lower-left corner, rows go up.
// GetPixels/SetPixels use that order too (row 0 is the bottom row). Texture coordinates (uv) are
// 0..1 with v = 0 at the bottom.
//
// Writes (SetPixel, SetPixels) change the bitmap at once; a renderer shows them after Apply(),
// which is the explicit upload step (a texture that has never been drawn is uploaded as it is on
// its first draw). A copy (copy constructor or Copy()) is a new texture with its own pixels.
//
// Decoding and encoding go through SDL2_image (engine/sdl/SdlImageCodec); PNG and JPEG decode to
// their own size, SVG is rasterised at the requested size.

#include "engine/core/Math.h"
#include "engine/core/Result.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color32&) const = default;
    static Color32 From(Color c);
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

enum class TextureWrapMode { Clamp, Repeat };
enum class FilterMode { Point, Bilinear };

struct TextureLoadOptions {
    // SVG only: the raster size. 0 on both axes: the picture's own size; 0 on one axis: that
    // side follows the picture's aspect ratio.
    int width = 0;
    int height = 0;
};

class Texture2D {
public:
    // A texture of transparent black pixels.
    Texture2D(int width, int height);
    // `pixels` has width × height entries, row 0 at the bottom.
    Texture2D(int width, int height, std::vector<Color32> pixels);
    Texture2D(const Texture2D& other);
    Texture2D& operator=(const Texture2D& other);

    // Decodes a PNG, JPEG or SVG file; a file that is missing or does not decode is an expected
    // failure (not logged here: the caller knows what the picture was for).
    static Result<std::shared_ptr<Texture2D>> LoadFromFile(const std::filesystem::path& path, const TextureLoadOptions& options = {});
    // Decodes bytes (a download); `isSvg` picks the vector decoder.
    static Result<std::shared_ptr<Texture2D>> LoadFromMemory(std::span<const uint8_t> bytes, bool isSvg = false,
                                                             const TextureLoadOptions& options = {});

    int width() const { return width_; }
    int height() const { return height_; }

    TextureWrapMode wrapMode = TextureWrapMode::Clamp;
    FilterMode filterMode = FilterMode::Bilinear;

    // Out-of-range coordinates follow wrapMode (clamped to the edge, or repeated).
    Color GetPixel(int x, int y) const;
    Color32 GetPixel32(int x, int y) const;
    // The colour at texture coordinates (u, v), bilinearly interpolated.
    Color GetPixelBilinear(float u, float v) const;
    // Out-of-range writes are ignored.
    void SetPixel(int x, int y, Color color);
    void SetPixel32(int x, int y, Color32 color);

    std::vector<Color> GetPixels() const;
    // `pixels` must have width × height entries.
    void SetPixels(const std::vector<Color>& pixels);
    const std::vector<Color32>& GetPixels32() const { return pixels_; }
    void SetPixels32(std::vector<Color32> pixels);
    // Fills the whole texture.
    void Fill(Color32 color);

    // Makes the writes so far visible to the renderers.
    void Apply() { ++appliedVersion_; }

    // A new texture with the same pixels and modes.
    std::shared_ptr<Texture2D> Copy() const { return std::make_shared<Texture2D>(*this); }

    Result<std::vector<uint8_t>> EncodeToPNG() const;
    Result<void> SaveToPNG(const std::filesystem::path& path) const;

    // ---- for the renderers ----
    // Unique for the run; a copy has its own.
    uint64_t Id() const { return id_; }
    // Changes with every Apply().
    uint64_t AppliedVersion() const { return appliedVersion_; }
    // Whether every pixel is fully opaque (the pixels as they are now; kept until a write).
    bool IsOpaque() const;
    // Expires when this texture is destroyed, so that a renderer can free its copy at once.
    std::weak_ptr<const void> LifeToken() const { return life_; }

private:
    int Index(int x, int y) const;  // with wrapping
    int width_ = 0;
    int height_ = 0;
    std::vector<Color32> pixels_;
    uint64_t id_ = 0;
    uint64_t appliedVersion_ = 0;
    mutable int8_t opaque_ = -1;  // unknown until asked after a write
    std::shared_ptr<const void> life_ = std::make_shared<char>(0);
};

} // namespace engine
