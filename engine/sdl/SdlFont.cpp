#include "engine/sdl/SdlFont.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>

namespace engine {

namespace {
TTF_Font* Native(void* f) { return static_cast<TTF_Font*>(f); }
uint8_t Byte(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
} // namespace

Result<std::unique_ptr<SdlFont>> SdlFont::Open(const std::string& file, int pixelSize, bool syntheticBold, bool syntheticItalic) {
    if (!TTF_WasInit() && TTF_Init() != 0) return Result<std::unique_ptr<SdlFont>>::Failure(std::string("SDL_ttf: ") + TTF_GetError());
    TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
    if (!f) return Result<std::unique_ptr<SdlFont>>::Failure(TTF_GetError());
    int style = (syntheticBold ? TTF_STYLE_BOLD : 0) | (syntheticItalic ? TTF_STYLE_ITALIC : 0);
    TTF_SetFontStyle(f, style);
    std::unique_ptr<SdlFont> font(new SdlFont());
    font->font_ = f;
    font->file_ = file;
    font->pixelSize_ = pixelSize;
    return font;
}

SdlFont::~SdlFont() {
    // Fonts live for the run; SDL_ttf may already be shut down at exit.
    if (font_ && TTF_WasInit()) TTF_CloseFont(Native(font_));
}

int SdlFont::Ascent() const { return TTF_FontAscent(Native(font_)); }
int SdlFont::Descent() const { return TTF_FontDescent(Native(font_)); }
int SdlFont::Height() const { return TTF_FontHeight(Native(font_)); }
int SdlFont::LineSkip() const { return TTF_FontLineSkip(Native(font_)); }

bool SdlFont::HasGlyph(char32_t codepoint) const { return TTF_GlyphIsProvided32(Native(font_), Uint32(codepoint)) != 0; }

int SdlFont::MeasureWidth(std::string_view utf8) const {
    if (utf8.empty()) return 0;
    std::string s(utf8);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(Native(font_), s.c_str(), &w, &h) != 0) return 0;
    return w;
}

int SdlFont::Advance(char32_t codepoint) const {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(Native(font_), Uint32(codepoint), &minx, &maxx, &miny, &maxy, &advance) != 0) return 0;
    return advance;
}

Result<DecodedImage> SdlFont::Render(std::string_view utf8, Color color) const {
    std::string s(utf8);
    SDL_Color c{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(Native(font_), s.c_str(), c);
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
