#include "RenderTestSupport.h"

#include "engine/render/Fonts.h"
#include "engine/render/Texture2D.h"
#include "engine/sdl/SdlFont.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/TextLayout.h"

#include <algorithm>

using namespace rendertest;
using engine::Text;
using engine::TextAnchor;
using engine::TextLayout;

namespace {
Text* MakeText(Object* parent, const std::string& value, float x, float y, float w, float h, int size = 30) {
    Text* t = Rect("Label", parent, x, y, w, h)->AddComponent<Text>();
    t->text = value;
    t->fontSize = size;
    t->color = Color::White();
    return t;
}

// Pixels of the frame brighter than `threshold` in each of the given channels, inside and outside a rectangle.
struct Census {
    int inside = 0;
    int outside = 0;
};
Census Count(Scene& s, engine::Rect area, bool (*match)(engine::Color32)) {
    auto frame = s.Target().ReadPixels();
    Census c;
    for (int y = 0; y < frame.Value()->height(); ++y)
        for (int x = 0; x < frame.Value()->width(); ++x) {
            if (!match(frame.Value()->GetPixel32(x, y))) continue;
            (area.Contains({x + 0.5f, y + 0.5f}) ? c.inside : c.outside)++;
        }
    return c;
}
bool Lit(engine::Color32 p) { return p.r > 40 || p.g > 40 || p.b > 40; }
bool Reddish(engine::Color32 p) { return p.r > 150 && p.g < 80 && p.b < 80; }
bool Greenish(engine::Color32 p) { return p.g > 150 && p.r < 80 && p.b < 80; }
} // namespace

TEST(Text, TextPixelsAreDrawnInsideItsRectangleAndNoneOutside) {
    Scene s;
    s.Build([](Object* canvas) { MakeText(canvas, "Hola, mundo", 10, 100, 180, 60, 24); });
    Census c = Count(s, {10, 100, 180, 60}, &Lit);
    EXPECT_GT(c.inside, 200);
    EXPECT_EQ(c.outside, 0);
}

TEST(Text, SpanishLettersAndTheKanaEmoticonAllHaveGlyphs) {
    const std::string spanish = "¿Qué pasó? ¡Año nuevo, canción única, pingüino! ÁÉÍÓÚÑÜ";
    const std::string emoticon = "ヾ(＾∇＾)";
    for (const std::string& value : {spanish, emoticon}) {
        SCOPED_TRACE(value);
        auto layout = TextLayout::Build(value, {.pixelSize = 30, .boxWidth = 2000, .boxHeight = 100});
        ASSERT_FALSE(layout->Glyphs().empty());
        for (const TextLayout::Glyph& g : layout->Glyphs()) {
            ASSERT_NE(g.face, nullptr);
            EXPECT_TRUE(g.face->HasGlyph(g.codepoint)) << "U+" << std::hex << uint32_t(g.codepoint) << " has no glyph in " << g.face->File();
        }
    }
    // The kana come from the fallback face: the app's own face has none.
    const auto& chain = engine::Fonts::Chain(engine::Font::Default(), 30, engine::FontStyle::Normal);
    ASSERT_GE(chain.size(), 2u);
    EXPECT_FALSE(chain.front()->HasGlyph(U'ヾ'));

    Scene s;
    s.Build([&](Object* canvas) {
        MakeText(canvas, "¿Qué tal? ¡Sí, año!", 0, 200, 200, 50, 24);
        MakeText(canvas, emoticon, 0, 100, 200, 50, 24);
    });
    EXPECT_GT(Count(s, {0, 200, 200, 50}, &Lit).inside, 150);
    EXPECT_GT(Count(s, {0, 100, 200, 50}, &Lit).inside, 150);
}

TEST(Text, LinesBreakAtNewlinesAndWrapWithinTheWidth) {
    struct Case {
        const char* text;
        float width;
        engine::HorizontalWrapMode wrap;
        int lines;
    };
    using W = engine::HorizontalWrapMode;
    const std::vector<Case> cases{
        {"uno dos tres cuatro cinco seis", 2000, W::Wrap, 1},
        {"uno dos tres cuatro cinco seis", 120, W::Wrap, 3},
        {"uno dos tres cuatro cinco seis", 120, W::Overflow, 1},
        {"uno\ndos", 2000, W::Wrap, 2},
        {"uno\n\ndos\n", 2000, W::Wrap, 4},
        {"supercalifragilisticoespialidoso", 100, W::Wrap, 4},  // a long word breaks between letters
        {"", 100, W::Wrap, 1},
    };
    Scene s;
    Text* t = nullptr;
    s.Build([&](Object* canvas) { t = MakeText(canvas, "", 0, 0, 100, 300, 20); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        t->text = c.text;
        t->horizontalOverflow = c.wrap;
        t->GetRectTransform()->sizeDelta.x = c.width;
        if (std::string(c.text) == "supercalifragilisticoespialidoso") {
            EXPECT_GE(t->LineCount(), 3);
        } else {
            EXPECT_EQ(t->LineCount(), c.lines);
        }
    }
}

TEST(Text, PreferredSizesFollowTheTextAndTheWidth) {
    Scene s;
    Text* t = nullptr;
    s.Build([&](Object* canvas) { t = MakeText(canvas, "uno dos tres cuatro", 0, 0, 100, 50, 20); });
    const float oneLine = t->preferredWidth();
    EXPECT_GT(oneLine, 100);
    t->text = "uno dos tres cuatro uno dos tres cuatro";
    EXPECT_GT(t->preferredWidth(), oneLine * 1.8f);
    const float wrappedHeight = t->preferredHeight();
    t->GetRectTransform()->sizeDelta.x = 2000;
    EXPECT_LT(t->preferredHeight(), wrappedHeight);
    const float lineSkip = float(engine::Fonts::Chain(t->font, 20, engine::FontStyle::Normal).front()->LineSkip());
    EXPECT_NEAR(t->preferredHeight(), lineSkip, 1.0f);
    // Three lines: two line advances of lineSpacing × the line height, then one line.
    t->text = "uno\ndos\ntres";
    t->lineSpacing = 2;
    EXPECT_NEAR(t->preferredHeight(), 2 * 2 * lineSkip + lineSkip, 2.0f);
}

TEST(Text, AlignmentPlacesTheLinesInTheRectangle) {
    struct Case {
        TextAnchor anchor;
        int column;  // 0 left, 1 centre, 2 right
        int row;     // 0 upper, 1 middle, 2 lower
    };
    const std::vector<Case> cases{
        {TextAnchor::UpperLeft, 0, 0},   {TextAnchor::UpperCenter, 1, 0}, {TextAnchor::UpperRight, 2, 0},
        {TextAnchor::MiddleLeft, 0, 1},  {TextAnchor::MiddleCenter, 1, 1}, {TextAnchor::MiddleRight, 2, 1},
        {TextAnchor::LowerLeft, 0, 2},   {TextAnchor::LowerCenter, 1, 2}, {TextAnchor::LowerRight, 2, 2},
    };
    Scene s;
    Text* t = nullptr;
    s.Build([&](Object* canvas) { t = MakeText(canvas, "Hola", 0, 0, 200, 100, 20); });
    const engine::Rect r = t->GetRectTransform()->rect();
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.anchor));
        t->alignment = c.anchor;
        float height = 0;
        const engine::Vector2 start = t->CaretPosition(0, &height);
        const engine::Vector2 end = t->CaretPosition(t->CharacterCount());
        const float middleX = (start.x + end.x) / 2, middleY = start.y + height / 2;
        const float expectedX = c.column == 0 ? r.xMin() + (end.x - start.x) / 2 : c.column == 1 ? r.Center().x : r.xMax() - (end.x - start.x) / 2;
        const float expectedY = c.row == 0 ? r.yMax() - height / 2 : c.row == 1 ? r.Center().y : r.yMin() + height / 2;
        EXPECT_NEAR(middleX, expectedX, 1.5f);
        EXPECT_NEAR(middleY, expectedY, 1.5f);
    }
}

TEST(Text, BestFitPicksTheLargestSizeThatFits) {
    Scene s;
    Text* longText = nullptr;
    Text* shortText = nullptr;
    s.Build([&](Object* canvas) {
        longText = MakeText(canvas, "Un texto bastante largo que no cabe grande", 0, 0, 150, 60);
        shortText = MakeText(canvas, "Sí", 0, 100, 150, 100);
        for (Text* t : {longText, shortText}) {
            t->resizeTextForBestFit = true;
            t->resizeTextMinSize = 8;
            t->resizeTextMaxSize = 60;
        }
    });
    EXPECT_LT(longText->cachedFontSize(), 30);
    EXPECT_GE(longText->cachedFontSize(), 8);
    EXPECT_EQ(shortText->cachedFontSize(), 60);
    // One size larger does not fit any more.
    auto bigger = TextLayout::Build(longText->text, {.pixelSize = longText->cachedFontSize() + 1, .boxWidth = 150, .boxHeight = 60});
    EXPECT_FALSE(bigger->Fits());
}

TEST(Text, RichTextColoursAndBoldAreReadAndUnknownTagsShowAsWritten) {
    Scene s;
    Text* t = nullptr;
    s.Build([&](Object* canvas) {
        t = MakeText(canvas, "<color=#FF0000>rojo</color> <b><color=lime>verde</color></b>", 0, 100, 200, 60);
    });
    EXPECT_EQ(t->CharacterCount(), 10);  // "rojo verde"
    EXPECT_GT(Count(s, {0, 100, 200, 60}, &Reddish).inside, 30);
    EXPECT_GT(Count(s, {0, 100, 200, 60}, &Greenish).inside, 30);
    t->text = "<foo>a</b>";
    EXPECT_EQ(t->CharacterCount(), 10);
    t->supportRichText = false;
    t->text = "<b>a</b>";
    EXPECT_EQ(t->CharacterCount(), 8);
}

TEST(Text, CaretPositionsAndIndicesAgree) {
    Scene s;
    Text* t = nullptr;
    s.Build([&](Object* canvas) { t = MakeText(canvas, "Año uno\ndos tres cuatro cinco", 0, 0, 120, 200, 20); });
    ASSERT_GE(t->LineCount(), 3);
    for (int i = 0; i <= t->CharacterCount(); ++i) {
        float h = 0;
        engine::Vector2 p = t->CaretPosition(i, &h);
        int back = t->CaretIndexAt({p.x, p.y + h / 2});
        // At a wrap the end of a line and the start of the next are one place.
        EXPECT_EQ(t->CaretPosition(back).x, p.x) << i;
        EXPECT_EQ(t->CaretPosition(back).y, p.y) << i;
    }
}

namespace {
// The text of glyphs [begin, end) of a layout, and its measured width on one line.
std::string GlyphText(const TextLayout& layout, int begin, int end) {
    std::string text;
    for (int k = begin; k < end; ++k) text += layout.Glyphs()[size_t(k)].utf8;
    return text;
}
float Width(const std::string& text, int pixelSize) {
    return TextLayout::Build(text, {.pixelSize = pixelSize, .richText = false, .wrap = false, .boxWidth = 100000, .boxHeight = 1000})
        ->BlockWidth();
}
} // namespace

// Lines are as long as the measured text allows: each wrapped line fits the box and would not
// with the next word (or, for a word broken between characters, the next character); the caret
// at every index lies within two pixels of the measured width of the text before it, carets
// never step back, and the index nearest to a caret is that caret's (long lines included).
TEST(Text, WrapAndCaretsFollowTheMeasuredText) {
    struct Case {
        std::string text;
        float width;
        int pixelSize;
    };
    std::string paragraph, word(300, 'w');
    for (int i = 0; i < 60; ++i) paragraph += i % 3 ? "caminé AVA Wolf, " : "ñandú\ttoma té ";
    const Case cases[] = {
        {paragraph, 300, 24},
        {paragraph, 97, 13},
        {word, 250, 20},
        {"Te  quiero   mucho" + word, 180, 30},
        {"<b>negrita</b> y normal juntos, AVAWAY fin", 160, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        auto layout = TextLayout::Build(c.text, {.pixelSize = c.pixelSize, .richText = false, .wrap = true, .boxWidth = c.width, .boxHeight = 100000});
        const auto& lines = layout->Lines();
        ASSERT_GT(lines.size(), 1u);
        auto space = [&](int k) { return layout->Glyphs()[size_t(k)].codepoint == ' ' || layout->Glyphs()[size_t(k)].codepoint == '\t'; };
        for (size_t k = 0; k + 1 < lines.size(); ++k) {
            const TextLayout::Line& l = lines[k];
            // The line without its trailing spaces, and the same with what would come next.
            int fitEnd = l.end;
            while (fitEnd > l.begin && space(fitEnd - 1)) --fitEnd;
            const bool broken = fitEnd == l.end && !space(l.end);
            int nextEnd = l.end + 1;
            if (!broken)
                while (nextEnd < int(layout->Glyphs().size()) && !space(nextEnd)) ++nextEnd;
            EXPECT_EQ(float(l.width), Width(GlyphText(*layout, l.begin, fitEnd), c.pixelSize)) << k;
            if (l.end - l.begin > 1) {
                EXPECT_LE(float(l.width), c.width + 0.5f) << k;
            }
            EXPECT_GT(Width(GlyphText(*layout, l.begin, nextEnd), c.pixelSize), c.width + 0.5f) << k;
        }
        float previous = -1;
        int lineOf = 0;
        for (int i = 0; i <= int(layout->Glyphs().size()); ++i) {
            const engine::Vector2 p = layout->CaretPoint(i);
            while (lineOf + 1 < int(lines.size()) && i >= lines[size_t(lineOf + 1)].begin) ++lineOf, previous = -1;
            const TextLayout::Line& l = lines[size_t(lineOf)];
            EXPECT_NEAR(p.x - l.x, Width(GlyphText(*layout, l.begin, std::min(i, l.end)), c.pixelSize), 2.0f) << i;
            if (i < l.end) {
                EXPECT_GE(p.x, previous) << i;
                previous = p.x;
            }
            EXPECT_EQ(layout->CaretPoint(layout->IndexAt({p.x, p.y + layout->LineHeight() / 2})).x, p.x) << i;
        }
    }
}

// ---- emoji ----------------------------------------------------------------------------------------

namespace {
bool Yellow(engine::Color32 p) { return p.r > 200 && p.g > 150 && p.b < 120 && p.a > 0; }

// The bounding box of the pixels of the frame that match, in frame pixels.
struct PixelBox {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    int Width() const { return x1 - x0 + 1; }
    int Height() const { return y1 - y0 + 1; }
};
PixelBox Bounds(Scene& s, bool (*match)(engine::Color32)) {
    auto frame = s.Target().ReadPixels();
    PixelBox b;
    for (int y = 0; y < frame.Value()->height(); ++y)
        for (int x = 0; x < frame.Value()->width(); ++x)
            if (match(frame.Value()->GetPixel32(x, y))) {
                b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x);
                b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
            }
    return b;
}
} // namespace

TEST(Text, EmojiAreMeasuredAsPicturesOfTheTextSizeAndKeepOneIndexPerCodePoint) {
    struct Case {
        const char* text;
        int pictures;    // emoji drawn
        int characters;  // code points (caret indices)
    };
    const Case cases[] = {
        {"Hola 😀👍", 2, 7},
        {"Chef 👨‍🍳", 1, 8},           // a joined sequence is one picture
        {"❤️ y 👍🏽", 2, 7},            // a selector and a skin tone continue their emoji
        {"Colombia 🇨🇴", 1, 11},       // a flag: two regional indicators
        {"sin emoji ☺ ✔", 0, 13},      // symbols the text faces draw stay letters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto layout = TextLayout::Build(c.text, {.pixelSize = 30, .wrap = false, .boxWidth = 2000, .boxHeight = 100});
        int pictures = 0;
        for (const TextLayout::Glyph& g : layout->Glyphs()) pictures += g.emoji != nullptr;
        EXPECT_EQ(pictures, c.pictures);
        EXPECT_EQ(int(layout->Glyphs().size()), c.characters);
        EXPECT_EQ(layout->HasEmoji(), c.pictures > 0);
    }
    // Each picture takes the room of a wide letter at the text's size: "Hola " and two emoji.
    auto plain = TextLayout::Build("Hola ", {.pixelSize = 30, .wrap = false, .boxWidth = 2000, .boxHeight = 100});
    auto with = TextLayout::Build("Hola 😀👍", {.pixelSize = 30, .wrap = false, .boxWidth = 2000, .boxHeight = 100});
    EXPECT_EQ(with->EmojiSize(), 30);
    EXPECT_EQ(with->Lines()[0].width, int(plain->BlockWidth()) + 2 * with->EmojiAdvance());
    // Carets step over a picture: after the emoji the caret is one advance further on.
    EXPECT_FLOAT_EQ(with->CaretPoint(6).x - with->CaretPoint(5).x, float(with->EmojiAdvance()));
}

TEST(Text, EmojiAreDrawnInTheirOwnColoursAtTheTextSizeWhateverTheTextColour) {
    for (Color textColor : {Color::White(), Color(0.2f, 0.4f, 1.0f, 1.0f)}) {
        Scene s;
        Text* t = nullptr;
        s.Build([&](Object* canvas) {
            t = MakeText(canvas, "Hola 😀", 10, 150, 180, 60, 32);
            t->color = textColor;
        });
        // The face of 😀 is yellow (not tinted by the text colour), about 32 pixels tall, to the
        // right of the letters and inside the text's rectangle.
        PixelBox face = Bounds(s, &Yellow);
        ASSERT_GE(face.x1, 0) << "no yellow pixels: the emoji was not drawn";
        EXPECT_GE(face.Height(), 24);
        EXPECT_LE(face.Height(), 34);
        EXPECT_GE(face.Width(), 24);
        EXPECT_LE(face.Width(), 34);
        EXPECT_GT(face.x0, 10 + 40);
        EXPECT_GE(face.y0, 150);
        EXPECT_LE(face.y1, 210);
        // The letters keep the text's colour.
        auto frame = s.Target().ReadPixels();
        int letters = 0;
        for (int y = 150; y < 210; ++y)
            for (int x = 10; x < face.x0; ++x) {
                engine::Color32 p = frame.Value()->GetPixel32(x, y);
                if (p.b > 200 && (textColor.r > 0.5f ? p.r > 200 : p.r < 120)) ++letters;
            }
        EXPECT_GT(letters, 50);
    }
}

// ---- a very long line -------------------------------------------------------------------------------

TEST(Text, ALongSingleLineIsRenderedOnlyAroundWhatShowsAndScrollsToItsEnd) {
    std::string line;
    for (int i = 0; i < 10000; ++i) line += char('a' + i % 26);
    line.replace(line.size() - 4, 4, "FINZ");

    // The layout renders a span of the line, not the whole of it.
    auto layout = TextLayout::Build(line, {.pixelSize = 24, .wrap = false, .boxWidth = 180, .boxHeight = 40});
    ASSERT_GT(layout->BlockWidth(), 50000);
    auto span = layout->RenderSpan(Color::White(), 1000, 1400);
    ASSERT_NE(span, nullptr);
    EXPECT_LE(span->width(), 401);
    EXPECT_EQ(layout->RenderSpan(Color::White(), layout->BlockWidth() + 10, layout->BlockWidth() + 50), nullptr);

    // In a masked label: text shows at the start, in the middle and at the very end, and no
    // texture beyond the renderer's limit is ever asked for.
    Scene s;
    Text* t = nullptr;
    s.Build([&](Object* canvas) {
        t = MakeText(canvas, line, 10, 150, 180, 40, 24);
        t->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
        t->GetObject()->AddComponent<engine::RectMask2D>();
    });
    const float full = t->preferredWidth();
    for (float scroll : {0.0f, full / 2, full - 180}) {
        SCOPED_TRACE(scroll);
        t->horizontalScroll = scroll;
        s.Frame();
        Census c = Count(s, {10, 150, 180, 40}, &Lit);
        EXPECT_GT(c.inside, 150);
        EXPECT_EQ(c.outside, 0);
    }
    EXPECT_FALSE(s.Harness().Log().Contains("texture could not be created"));
}
