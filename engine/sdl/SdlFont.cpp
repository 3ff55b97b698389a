#include "engine/sdl/SdlFont.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <map>

namespace engine {

namespace {
TTF_Font* Native(void* f) { return static_cast<TTF_Font*>(f); }
uint8_t Byte(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
} // namespace

namespace {
// One face per file for glyph look-ups, kept for the run.
struct CoverageFaces {
    std::map<std::string, TTF_Font*> faces;
    ~CoverageFaces() {
        if (TTF_WasInit())
            for (auto& [file, face] : faces) TTF_CloseFont(face);
    }
};

TTF_Font* CoverageFace(const std::string& file) {
    static CoverageFaces coverage;
    if (auto it = coverage.faces.find(file); it != coverage.faces.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(file.c_str(), 12);
    if (f) coverage.faces[file] = f;
    return f;
}
} // namespace

Result<std::unique_ptr<SdlFont>> SdlFont::Open(const std::string& file, int pixelSize, bool syntheticBold, bool syntheticItalic) {
    if (!TTF_WasInit() && TTF_Init() != 0) return Result<std::unique_ptr<SdlFont>>::Failure(std::string("SDL_ttf: ") + TTF_GetError());
    // The file is opened here (once per file), so a face that cannot be opened fails now.
    TTF_Font* coverage = CoverageFace(file);
    if (!coverage) return Result<std::unique_ptr<SdlFont>>::Failure(TTF_GetError());
    std::unique_ptr<SdlFont> font(new SdlFont());
    font->coverage_ = coverage;
    font->file_ = file;
    font->pixelSize_ = pixelSize;
    font->style_ = (syntheticBold ? TTF_STYLE_BOLD : 0) | (syntheticItalic ? TTF_STYLE_ITALIC : 0);
    return font;
}

void* SdlFont::Sized() const {
    if (font_) return font_;
    TTF_Font* f = TTF_OpenFont(file_.c_str(), pixelSize_);
    // The file opened a moment ago; should it fail now, the face of the look-ups stands in (a
    // text at the wrong size rather than none).
    if (!f) return coverage_;
    TTF_SetFontStyle(f, style_);
    font_ = f;
    return font_;
}

SdlFont::~SdlFont() {
    // Fonts live for the run; SDL_ttf may already be shut down at exit.
    if (font_ && TTF_WasInit()) TTF_CloseFont(Native(font_));
}

int SdlFont::Ascent() const { return TTF_FontAscent(Native(Sized())); }
int SdlFont::Descent() const { return TTF_FontDescent(Native(Sized())); }
int SdlFont::Height() const { return TTF_FontHeight(Native(Sized())); }
int SdlFont::LineSkip() const { return TTF_FontLineSkip(Native(Sized())); }

bool SdlFont::HasGlyph(char32_t codepoint) const { return TTF_GlyphIsProvided32(Native(coverage_), Uint32(codepoint)) != 0; }

int SdlFont::MeasureWidth(std::string_view utf8) const {
    if (utf8.empty()) return 0;
    std::string s(utf8);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(Native(Sized()), s.c_str(), &w, &h) != 0) return 0;
    return w;
}

int SdlFont::Advance(char32_t codepoint) const {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(Native(Sized()), Uint32(codepoint), &minx, &maxx, &miny, &maxy, &advance) != 0) return 0;
    return advance;
}

Result<DecodedImage> SdlFont::Render(std::string_view utf8, Color color) const {
    std::string s(utf8);
    SDL_Color c{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(Native(Sized()), s.c_str(), c);
    if (!glyphs) return Result<DecodedImage>::Failure(TTF_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (!rgba) return Result<DecodedImage>::Failure(SDL_GetError());
    DecodedImage out;
    out.width = rgba->w;
    out.height = rgba->h;
    out.pixels.resize(size_t(rgba->w) * rgba->h);
    SDL_LockSurface(rgba);
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(&out.pixels[size_t(rgba->h - 1 - row) * rgba->w], static_cast<const uint8_t*>(rgba->pixels) + size_t(row) * rgba->pitch,
                    size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

} // namespace engine
