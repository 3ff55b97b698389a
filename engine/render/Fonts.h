#pragma once
// Fonts: the typefaces of the app, loaded once per file and pixel size and kept for the run.
//
// Families: "DejaVu Sans" (regular and bold, from Debian's fonts-dejavu-core) is the app's face;
// others can be registered. Every family falls back, glyph by glyph, to the faces of the fallback
// chain (DejaVu Sans, then VL Gothic from fonts-vlgothic for kana and full-width forms such as the
// emoticon "ヾ(＾∇＾)"), so that no text shows missing-glyph boxes for what the app writes.
// Emoji are not in the chain: TextLayout draws them from the twemoji pictures, in colour.
//
// A face that cannot be opened is logged once and skipped. Main thread only.

#include "engine/render/Font.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class SdlFont;

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

struct FontFamilyFiles {
    std::string regular;
    std::string bold;
    std::string italic;
    std::string boldItalic;
};

class Fonts {
public:
    // The faces for `font` at `pixelSize` in the given style: the family's own face first, then
    // the fallback chain. Never empty unless no font at all could be opened.
    static const std::vector<SdlFont*>& Chain(const Font& font, int pixelSize, FontStyle style);
    // The face of the chain that has a glyph for `codepoint` (the first one if none has).
    static SdlFont* FaceFor(const std::vector<SdlFont*>& chain, char32_t codepoint);

    // Registers (or replaces) a family. A style without its own file uses the regular file,
    // emboldened or slanted by the font engine.
    static void RegisterFamily(const std::string& family, const FontFamilyFiles& files);
    // Files tried, in order, for glyphs the family lacks.
    static void SetFallbackFiles(std::vector<std::string> files);
};

} // namespace engine
