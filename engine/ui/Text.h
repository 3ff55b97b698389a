#pragma once
// Text: a label drawn with SDL2_ttf (UTF-8; Spanish letters and punctuation, kana through the
// font fallback chain). It serves both the plain label and the "text-mesh" label of the screens.
//
// Layout, in the element's rectangle (canvas units):
// - fontSize is in canvas units; the text is rendered at fontSize × the canvas scale factor so
//   that it is sharp on screen, and cached as a texture until something that changes its look
//   changes (text, font, size, style, alignment, wrapping, rectangle size, scale, colour of rich
//   text). Scaling or moving the element does not re-render it.
// - Lines break at "\n"; with horizontalOverflow Wrap, words also wrap within the rectangle's
//   width (a word longer than a line is broken between characters).
// - lineSpacing multiplies the font's line height.
// - alignment places the block of lines (upper/middle/lower) and each line (left/center/right).
// - verticalOverflow Truncate drops the lines that do not fit the rectangle's height entirely;
//   Overflow (the default) draws them beyond it.
// - resizeTextForBestFit picks the largest size between resizeTextMinSize and
//   resizeTextMaxSize at which the text fits the rectangle (cachedFontSize() tells which).
// - Rich text (supportRichText): <b>…</b>, <i>…</i>, <color=#RRGGBB>, <color=#RRGGBBAA> and
//   named colours (<color=lime>, red, green, blue, yellow, cyan, magenta, white, black, grey,
//   orange, purple, brown …) up to </color>. Tags that are not understood show as written.
// - color (× tint × canvas group alpha) colours everything not coloured by a tag.
// - horizontalScroll slides the lines to the left inside the rectangle (a single-line input field
//   scrolls its text so); carets slide with them. It only moves the drawing: no new layout, no
//   re-render.
// - Emoji are drawn in colour at the text's size (see TextLayout); a text with emoji keeps its
//   colour in the texture, as rich-text colours do.
// - A line wider than the renderer's largest texture (a pasted line of thousands of characters)
//   is rendered only around the part that shows (the rectangle, or its RectMask2D), again as the
//   horizontal scroll brings other parts into view.
// - A RectMask2D on the text's own object clips the text's own drawing too (to the mask's
//   rectangle less its padding), as it already hides the text's own points from taps; on other
//   objects it clips only their descendants.
//
// Character indices (caret positions) count the code points of the shown text, tags excluded.

#include "engine/render/Font.h"
#include "engine/render/Fonts.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/TextLayout.h"

#include <memory>
#include <string>

namespace engine {

class Texture2D;

class Text : public Graphic, public ILayoutElement {
public:
    Text() = default;
    Text(const Text&) = default;
    const char* TypeName() const override { return "Text"; }

    std::string text;
    Font font;
    int fontSize = 40;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    bool supportRichText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    float horizontalScroll = 0;  // canvas units

    void SetText(std::string value) { text = std::move(value); }
    void SetFont(const Font& value) { font = value; }

    // Layout sizes in canvas units: the width of the longest line without wrapping, and the
    // height of all lines wrapped in the rectangle's present width.
    float preferredWidth() const;
    float preferredHeight() const;

    // ILayoutElement: layout groups and size fitters size a text by its preferred sizes.
    float MinWidth() const override { return 0; }
    float PreferredWidth() const override { return preferredWidth(); }
    float FlexibleWidth() const override { return -1; }
    float MinHeight() const override { return 0; }
    float PreferredHeight() const override { return preferredHeight(); }
    float FlexibleHeight() const override { return -1; }
    void AddLayoutInputs(LayoutInputs& inputs) const override;

    // The font size the text is drawn at (fontSize, or the best fit).
    int cachedFontSize() const;
    int LineCount() const;

    // Caret support (input fields): the local position of the bottom of the caret before the
    // character `index` (0 … character count), and the caret's height, in canvas units; both
    // with the horizontal scroll.
    Vector2 CaretPosition(int index, float* height = nullptr) const;
    // The caret index nearest to a local point.
    int CaretIndexAt(Vector2 localPoint) const;
    // The number of shown characters (code points, tags excluded).
    int CharacterCount() const;

    void Draw(UiDrawContext& context) override;

private:
    // The layout as drawn (wrapping, truncation and best fit as set), cached while the settings
    // stay the same; and the one used for preferred sizes (at fontSize, nothing dropped).
    const TextLayout& Layout() const;
    const TextLayout& MeasureLayout(bool wrap) const;
    float LayoutScale() const;

    // What a cached layout was built from (compared in place: nothing is formatted per frame).
    struct LayoutKey {
        std::string text;
        std::string family;
        int fontSize = 0;
        FontStyle style = FontStyle::Normal;
        TextAnchor alignment = TextAnchor::UpperLeft;
        float lineSpacing = 0;
        bool richText = false;
        HorizontalWrapMode horizontal = HorizontalWrapMode::Wrap;
        VerticalWrapMode vertical = VerticalWrapMode::Overflow;
        bool bestFit = false;
        int minSize = 0, maxSize = 0;
        float width = 0, height = 0, scale = 0;
        bool operator==(const LayoutKey&) const = default;
    };
    bool KeyMatches(const LayoutKey& key, float width, float height, float scale, bool measuring) const;
    LayoutKey MakeKey(float width, float height, float scale, bool measuring) const;

    mutable std::shared_ptr<const TextLayout> layout_;
    mutable LayoutKey layoutKey_;
    mutable std::shared_ptr<const TextLayout> measure_;
    mutable LayoutKey measureKey_;
    mutable std::shared_ptr<Texture2D> texture_;
    // What the texture shows: the layout it came from, its baked colour, and the span of a long
    // line it covers (box pixels; all of it when not spanned).
    mutable std::shared_ptr<const TextLayout> textureLayout_;
    mutable Color textureColor_;
    mutable bool textureSpanned_ = false;
    mutable float textureX0_ = 0, textureX1_ = 0;
};

} // namespace engine
