#pragma once
// SdlFont: one font face at one pixel size through SDL2_ttf: metrics, glyph coverage, measuring
// and rendering UTF-8 runs to RGBA pixels. Made by Fonts (engine/render), which keeps them.
//
// A face is opened at its size on the first call that needs the size (metrics, measuring,
// rendering). Whether a face has a glyph does not depend on the size, so HasGlyph asks one face
// per file opened at a small size: a fallback face that a text only asks about (every chain holds
// the kana face) costs nothing at each of the sizes the app uses.

#include "engine/core/Math.h"
#include "engine/core/Result.h"
#include "engine/sdl/SdlImageCodec.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class SdlFont {
public:
    // Opens `file` at `pixelSize`; bold asks the font engine to embolden a regular face.
    static Result<std::unique_ptr<SdlFont>> Open(const std::string& file, int pixelSize, bool syntheticBold = false,
                                                 bool syntheticItalic = false);
    ~SdlFont();
    SdlFont(const SdlFont&) = delete;
    SdlFont& operator=(const SdlFont&) = delete;

    const std::string& File() const { return file_; }
    int PixelSize() const { return pixelSize_; }
    int Ascent() const;
    int Descent() const;  // negative: below the baseline
    int Height() const;   // ascent - descent
    int LineSkip() const;

    // Whether the face has its own glyph for the code point (TTF_GlyphIsProvided32).
    bool HasGlyph(char32_t codepoint) const;
    // Width in pixels of a UTF-8 run.
    int MeasureWidth(std::string_view utf8) const;
    // The horizontal advance of one code point's glyph: cheap per character (no shaping), for
    // estimates and for carets inside measured runs.
    int Advance(char32_t codepoint) const;
    // The run drawn in `color` on transparency: Height() pixels tall, row 0 at the bottom.
    Result<DecodedImage> Render(std::string_view utf8, Color color) const;

private:
    SdlFont() = default;
    void* Sized() const;  // the TTF_Font at pixelSize_, opened on first use
    mutable void* font_ = nullptr;  // TTF_Font*
    void* coverage_ = nullptr;      // the file's face for glyph look-ups (TTF_Font*, shared)
    std::string file_;
    int pixelSize_ = 0;
    int style_ = 0;
};

} // namespace engine
