#pragma once
// TextLayout: the lines of a text for Text — rich-text tags read, each character given the face
// of the fallback chain that has its glyph, lines broken at "\n" and wrapped at word boundaries —
// and its rendering to a texture. Everything here is in pixels of the rendered text with y down
// from the top of the text box; Text converts to canvas units.
//
// Emoji are drawn in colour from the twemoji pictures (engine Assets::Emoji), as squares of the
// text's pixel size on the line, advancing like a wide letter: a character with emoji
// presentation (most of U+1F000 onwards, those of the symbol blocks that the text faces lack,
// any character followed by U+FE0F) starts an emoji, and modifiers (skin tones, U+FE0F, keycaps,
// tags) and U+200D joins continue it, as do a pair of regional indicators (a flag). The first
// character carries the picture; the others of the emoji take no room. A sequence without a
// picture falls back to its first character's picture.
//
// A layout is immutable once built and may be shared (Text copies share it until they change).

#include "engine/core/Math.h"
#include "engine/render/Font.h"
#include "engine/render/Fonts.h"

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SdlFont;
class Sprite;
class Texture2D;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextLayoutSettings {
    Font font;
    int pixelSize = 40;
    FontStyle style = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    bool richText = true;
    bool wrap = true;
    bool truncate = false;  // drop lines below the box
    float boxWidth = 0;     // pixels
    float boxHeight = 0;
};

class TextLayout {
public:
    struct Glyph {
        std::string utf8;
        char32_t codepoint = 0;
        SdlFont* face = nullptr;
        Color color = Color::White();
        bool tagged = false;  // coloured by a rich-text tag
        std::shared_ptr<Sprite> emoji;  // the picture of the emoji this character starts
        bool joined = false;            // a later character of an emoji: no room, nothing drawn
    };
    struct Line {
        int begin = 0, end = 0;  // glyph range; trailing spaces of a wrapped line included
        int width = 0;           // without trailing spaces
        float x = 0;             // offset from the box's left edge (alignment)
        float top = 0;           // from the box's top edge
    };

    static std::shared_ptr<const TextLayout> Build(std::string_view text, const TextLayoutSettings& settings);
    // The largest pixel size in [minSize, maxSize] at which the text fits the box (minSize when
    // none does).
    static std::shared_ptr<const TextLayout> BuildBestFit(std::string_view text, TextLayoutSettings settings, int minSize, int maxSize);

    int PixelSize() const { return settings_.pixelSize; }
    const std::vector<Glyph>& Glyphs() const { return glyphs_; }
    const std::vector<Line>& Lines() const { return lines_; }
    // Every line, whatever the box (for preferred sizes).
    int LineCountBeforeTruncation() const { return untruncatedLines_; }
    float LineAdvance() const { return lineAdvance_; }
    float LineHeight() const { return lineHeight_; }
    // The height of every line, including those a truncating box dropped.
    float FullHeight() const { return untruncatedLines_ == 0 ? 0 : float(untruncatedLines_ - 1) * lineAdvance_ + lineHeight_; }
    // The size of all the lines.
    float BlockWidth() const { return blockWidth_; }
    float BlockHeight() const { return blockHeight_; }
    float BlockTop() const { return blockTop_; }
    // Whether the lines fit the box without breaking a word inside.
    bool Fits() const { return fits_; }
    bool HasTaggedColors() const { return hasTagged_; }
    // Whether pictures of emoji are among the glyphs (they keep their own colours).
    bool HasEmoji() const { return hasEmoji_; }
    // The side of an emoji square and its advance, in pixels.
    int EmojiSize() const;
    int EmojiAdvance() const;

    // Caret at glyph index `index` (0 … glyph count): x from the box's left, the line's top.
    // Carets at the ends of runs of one face (and at emoji) are where the measured runs end, so
    // the caret after a line's last character is at its measured width; inside a run they step by
    // the glyphs' advances. The carets are found once per layout, at the first question.
    Vector2 CaretPoint(int index) const;
    // The caret index nearest to a point: its line by height, the nearest caret of that line.
    int IndexAt(Vector2 boxPoint) const;

    // The text drawn on transparency, BlockWidth() × BlockHeight() (rounded up), glyphs that
    // no tag colours drawn in `baseColor`; nullptr when there is nothing to draw. The texture's
    // top-left corner goes to (min line x, BlockTop()) of the box: see TextureOrigin().
    std::shared_ptr<Texture2D> Render(Color baseColor) const;
    // Only the part of the text between x0 and x1 (box pixels) is drawn, into a texture of about
    // that width whose left edge is at x0 (a long line scrolled in a field); nullptr when nothing
    // of it is there.
    std::shared_ptr<Texture2D> RenderSpan(Color baseColor, float x0, float x1) const;
    Vector2 TextureOrigin() const;

private:
    int MeasureRange(int begin, int end) const;
    // The advance of glyph k: summed, an estimate of the measured width that costs no shaping.
    int EstimatedAdvance(int k) const;
    void FindCarets() const;
    const Line& LineOfCaret(int index) const;
    std::shared_ptr<Texture2D> RenderWindow(Color baseColor, float x0, float x1) const;
    void Wrap(int begin, int end);
    void Place();

    TextLayoutSettings settings_;
    std::vector<Glyph> glyphs_;
    std::vector<Line> lines_;
    int untruncatedLines_ = 0;
    float lineAdvance_ = 0;
    float lineHeight_ = 0;
    float ascent_ = 0;
    float blockWidth_ = 0;
    float blockHeight_ = 0;
    float blockTop_ = 0;
    bool fits_ = true;
    bool hasTagged_ = false;
    bool hasEmoji_ = false;
    // Caret offsets from each line's x, line by line (index begin … end of each), and where each
    // line's offsets start.
    mutable std::once_flag caretsFound_;
    mutable std::vector<int> caretX_;
    mutable std::vector<size_t> lineCarets_;
};

} // namespace engine
