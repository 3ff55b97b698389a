/*
 * Turns UTF-8 text, with optional rich-text tags, into positioned lines of glyphs, and from those
 * into caret positions and textures. Build works in a fixed order: it decodes characters into
 * glyphs_, marks emoji sequences, has Wrap split each paragraph into lines_, and lets Place size,
 * truncate and align them. Wrap needs the faces and emoji marks, and Place needs the finished
 * lines. Indices in lines and carets count entries of glyphs_, not bytes of the input. Wrapping
 * and rendering take widths from MeasureRange, and FindCarets forms its runs the same way; the
 * caret tables are filled on first use.
 */
#include "engine/ui/TextLayout.h"

#include "engine/render/Assets.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/sdl/SdlFont.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>

namespace engine {

// ---- rich text ----------------------------------------------------------------------------------

namespace {

// Reads one character at i, which must be inside s, and moves i past it. On failure i moves by a
// single byte, so decoding picks up again at the next byte: a three-byte character cut after two
// bytes gives two replacement characters.
bool DecodeUtf8(std::string_view s, size_t& i, char32_t& cp, std::string& bytes) {
    auto c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    bool ok = len > 0 && i + len <= s.size();
    char32_t value = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    // The test of ok comes first, so a sequence cut off by the end of s is not read past it.
    for (int k = 1; ok && k < len; ++k) {
        auto cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) ok = false;
        value = (value << 6) | (cc & 0x3F);
    }
    if (!ok) {
        // A byte that is not UTF-8 shows as the replacement character.
        ++i;
        cp = 0xFFFD;
        bytes = "\xEF\xBF\xBD";
        return false;
    }
    cp = value;
    bytes.assign(s.substr(i, len));
    i += len;
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Accepts #RRGGBB, #RRGGBBAA or a colour name in any case, each with or without matching quotes.
// *out is written only on success, so a tag with a bad colour leaves no trace.
bool ParseColor(std::string_view v, Color* out) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        v.remove_prefix(1);
        if (v.size() != 6 && v.size() != 8) return false;
        // Alpha starts at 255 because the six-digit form has no fourth pair: "#ff8000" gives 255,
        // 128, 0, 255.
        unsigned values[4] = {0, 0, 0, 255};
        for (size_t k = 0; k < v.size() / 2; ++k) {
            int hi = HexDigit(v[2 * k]), lo = HexDigit(v[2 * k + 1]);
            if (hi < 0 || lo < 0) return false;
            values[k] = unsigned(hi * 16 + lo);
        }
        *out = {values[0] / 255.0f, values[1] / 255.0f, values[2] / 255.0f, values[3] / 255.0f};
        return true;
    }
    static const std::unordered_map<std::string_view, unsigned> named{
        {"aqua", 0x00FFFF},   {"black", 0x000000},     {"blue", 0x0000FF},   {"brown", 0xA52A2A},  {"cyan", 0x00FFFF},
        {"darkblue", 0x0000A0}, {"fuchsia", 0xFF00FF}, {"green", 0x008000},  {"grey", 0x808080},   {"gray", 0x808080},
        {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},   {"magenta", 0xFF00FF}, {"maroon", 0x800000}, {"navy", 0x000080},
        {"olive", 0x808000},  {"orange", 0xFFA500},    {"purple", 0x800080}, {"red", 0xFF0000},    {"silver", 0xC0C0C0},
        {"teal", 0x008080},   {"white", 0xFFFFFF},     {"yellow", 0xFFFF00},
    };
    std::string lower(v);
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    auto it = named.find(lower);
    if (it == named.end()) return false;
    *out = Color::FromRgb(it->second);
    return true;
}

// Tags add to the base style and cannot take away from it: an italic base inside a bold tag gives
// BoldAndItalic, and closing the tag returns to Italic.
FontStyle Combine(FontStyle base, bool bold, bool italic) {
    bold |= base == FontStyle::Bold || base == FontStyle::BoldAndItalic;
    italic |= base == FontStyle::Italic || base == FontStyle::BoldAndItalic;
    return bold && italic ? FontStyle::BoldAndItalic : bold ? FontStyle::Bold : italic ? FontStyle::Italic : FontStyle::Normal;
}

// The places where Wrap may break a line between words. A no-break space is not among them, so it
// holds its neighbours together.
bool IsSpace(char32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

// ---- emoji ----

bool IsRegionalIndicator(char32_t cp) { return cp >= 0x1F1E6 && cp <= 0x1F1FF; }
// Characters that continue the emoji before them.
bool IsEmojiModifier(char32_t cp) {
    return cp == 0xFE0F || cp == 0x20E3 || (cp >= 0x1F3FB && cp <= 0x1F3FF) || (cp >= 0xE0020 && cp <= 0xE007F);
}
// Invisible characters that take no room whatever follows.
bool IsInvisibleJoiner(char32_t cp) { return cp == 0x200D || cp == 0xFE0E || cp == 0xFE0F; }
// The characters of the symbol blocks shown as emoji by default (Unicode's Emoji_Presentation).
bool HasEmojiPresentation(char32_t cp) {
    static constexpr char32_t ranges[][2] = {
        {0x231A, 0x231B}, {0x23E9, 0x23EC}, {0x23F0, 0x23F0}, {0x23F3, 0x23F3}, {0x25FD, 0x25FE}, {0x2614, 0x2615},
        {0x2648, 0x2653}, {0x267F, 0x267F}, {0x2693, 0x2693}, {0x26A1, 0x26A1}, {0x26AA, 0x26AB}, {0x26BD, 0x26BE},
        {0x26C4, 0x26C5}, {0x26CE, 0x26CE}, {0x26D4, 0x26D4}, {0x26EA, 0x26EA}, {0x26F2, 0x26F3}, {0x26F5, 0x26F5},
        {0x26FA, 0x26FA}, {0x26FD, 0x26FD}, {0x2705, 0x2705}, {0x270A, 0x270B}, {0x2728, 0x2728}, {0x274C, 0x274C},
        {0x274E, 0x274E}, {0x2753, 0x2755}, {0x2757, 0x2757}, {0x2795, 0x2797}, {0x27B0, 0x27B0}, {0x27BF, 0x27BF},
        {0x2B1B, 0x2B1C}, {0x2B50, 0x2B50}, {0x2B55, 0x2B55},
    };
    // The pictograph blocks are accepted whole, without a table. Being too generous here does
    // little harm, since Build leaves a character as an ordinary glyph when Assets has no picture
    // for it.
    if (cp >= 0x1F000 && cp <= 0x1FAFF) return true;
    for (const auto& r : ranges)
        if (cp >= r[0] && cp <= r[1]) return true;
    return false;
}

} // namespace

// ---- building -----------------------------------------------------------------------------------

std::shared_ptr<const TextLayout> TextLayout::Build(std::string_view text, const TextLayoutSettings& settings) {
    auto layout = std::make_shared<TextLayout>();
    layout->settings_ = settings;
    // Later steps read the size from settings_, not from the argument, so this lower bound of 1
    // holds for the whole layout.
    layout->settings_.pixelSize = std::max(1, settings.pixelSize);
    const TextLayoutSettings& s = layout->settings_;

    // Characters with their face and colour; tags taken out.
    int bold = 0, italic = 0;
    // A stack, so that closing an inner colour brings back the outer one. Bold and italic need
    // only counters, and the kinds of tag may overlap without nesting properly.
    std::vector<Color> colors;
    size_t i = 0;
    std::string bytes;
    const std::vector<SdlFont*>* chain = nullptr;
    FontStyle chainStyle = s.style;
    layout->glyphs_.reserve(text.size());  // at most one glyph a byte
    while (i < text.size()) {
        if (s.richText && text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                // Tags must match exactly. One that is unknown, has a bad colour or closes
                // something not open is kept as visible text, starting with its "<".
                bool known = true;
                Color c;
                if (tag == "b") ++bold;
                else if (tag == "/b" && bold > 0) --bold;
                else if (tag == "i") ++italic;
                else if (tag == "/i" && italic > 0) --italic;
                else if (tag == "/color" && !colors.empty()) colors.pop_back();
                else if (tag.starts_with("color=") && ParseColor(tag.substr(6), &c)) colors.push_back(c);
                else known = false;
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        char32_t cp = 0;
        DecodeUtf8(text, i, cp, bytes);
        // Carriage returns make no glyph, so "\r\n" ends a paragraph just as "\n" does.
        if (cp == '\r') continue;
        Glyph g;
        g.codepoint = cp;
        // A tab is drawn and measured as one space, but its codepoint stays a tab;
        // EstimatedAdvance makes the same substitution so that both widths agree.
        g.utf8 = cp == '\t' ? std::string(" ") : bytes;
        // The fallback chain of the current style, looked up again only when a tag changes it.
        const FontStyle style = Combine(s.style, bold > 0, italic > 0);
        if (!chain || style != chainStyle) {
            chain = &Fonts::Chain(s.font, s.pixelSize, style);
            chainStyle = style;
        }
        // A newline stays in glyphs_ to keep its index for carets, but without a face it has no
        // width.
        g.face = cp == '\n' ? nullptr : Fonts::FaceFor(*chain, cp == '\t' ? char32_t(' ') : cp);
        if (!colors.empty()) {
            g.color = colors.back();
            g.tagged = true;
            layout->hasTagged_ = true;
        }
        layout->glyphs_.push_back(std::move(g));
    }

    // Emoji: the pictures, and the characters that continue them.
    auto& glyphs = layout->glyphs_;
    const int n = int(glyphs.size());
    for (int k = 0; k < n; ++k) {
        Glyph& g = glyphs[k];
        const char32_t next = k + 1 < n ? glyphs[k + 1].codepoint : 0;
        // Glyphs are marked as joined rather than removed: they take no width, while the indices
        // of the characters after them stay as they were.
        if (IsInvisibleJoiner(g.codepoint) || g.joined) {
            g.joined = true;
            continue;
        }
        // A symbol normally shown as text also counts as emoji when U+FE0F follows it, as in the
        // red heart U+2764 U+FE0F.
        if (!HasEmojiPresentation(g.codepoint) && next != 0xFE0F) continue;
        int end = k + 1;
        // Flags are pairs of regional indicators. Taking exactly two keeps a row of four
        // indicators as two flags.
        if (IsRegionalIndicator(g.codepoint)) {
            if (IsRegionalIndicator(next)) end = k + 2;
        } else {
            // Takes in modifiers, and each zero-width joiner together with the character after it.
            // For man, joiner, woman, joiner, girl, end goes 1, 3, 5. A joiner at the very end of
            // the text has nothing to join and stops the loop.
            while (end < n) {
                const char32_t c = glyphs[end].codepoint;
                if (IsEmojiModifier(c)) ++end;
                else if (c == 0x200D && end + 1 < n) end += 2;
                else break;
            }
        }
        std::string sequence;
        for (int j = k; j < end; ++j) sequence += glyphs[j].utf8;
        if (!Assets::HasEmoji(sequence)) {
            // Without a picture for the whole sequence: the first character's own picture, and
            // the joined characters after it in their own turn.
            end = k + 1;
            while (end < n && IsEmojiModifier(glyphs[end].codepoint)) ++end;
            sequence.clear();
            for (int j = k; j < end; ++j) sequence += glyphs[j].utf8;
            // The last resort is the bare first character. If that has no picture either, the
            // glyph stays text and the characters after it are looked at on their own.
            if (!Assets::HasEmoji(sequence)) {
                sequence = g.utf8;
                end = k + 1;
                if (!Assets::HasEmoji(sequence)) continue;
            }
        }
        g.emoji = Assets::Emoji(sequence);
        // A picture that turns out to be missing is dropped before anything is marked as joined,
        // so the character still shows through its font.
        if (g.emoji->IsMissing()) {
            g.emoji.reset();
            continue;
        }
        layout->hasEmoji_ = true;
        for (int j = k + 1; j < end; ++j) glyphs[j].joined = true;
    }

    // Paragraphs at "\n", each wrapped.
    int begin = 0;
    const int count = int(layout->glyphs_.size());
    // The loop runs one step past the last glyph to close the final paragraph. For "a\nb" it wraps
    // 0 to 1 and 2 to 3, leaving the newline in no line; empty text still gets one empty line.
    for (int k = 0; k <= count; ++k) {
        if (k == count || layout->glyphs_[k].codepoint == '\n') {
            layout->Wrap(begin, k);
            begin = k + 1;
        }
    }
    layout->Place();
    return layout;
}

// Finds the largest size in the range at which the text fits, by binary search over whole layouts.
// This counts on a text that fits at one size also fitting at smaller ones. If no size fits, the
// result is the layout at minSize, so callers get a layout either way.
std::shared_ptr<const TextLayout> TextLayout::BuildBestFit(std::string_view text, TextLayoutSettings settings, int minSize, int maxSize) {
    minSize = std::max(1, minSize);
    maxSize = std::max(minSize, maxSize);
    // Most texts fit at the largest size: one layout then, the search only for those that do not.
    settings.pixelSize = maxSize;
    auto largest = Build(text, settings);
    if (largest->Fits()) return largest;
    std::shared_ptr<const TextLayout> best;
    // maxSize has already failed, so the search stops below it. For 10 to 40 the first try is (10
    // + 39) / 2 = 24; a fit there moves on to 25 to 39, a failure to 10 to 23.
    int lo = minSize, hi = maxSize - 1;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        settings.pixelSize = mid;
        auto attempt = Build(text, settings);
        if (attempt->Fits()) {
            best = attempt;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    if (best) return best;
    // With a single size in the range the loop did not run, and the layout already built is the
    // one at minSize.
    if (minSize == maxSize) return largest;
    settings.pixelSize = minSize;
    return Build(text, settings);
}

int TextLayout::EmojiSize() const { return std::max(1, settings_.pixelSize); }
// The picture plus some air: at size 20 the advance is 20 + round(2.4) = 22. Rendering puts half
// of the gap before the picture.
int TextLayout::EmojiAdvance() const { return EmojiSize() + int(std::lround(float(EmojiSize()) * 0.12f)); }

// Sums the widths of runs that share a face. A run is measured as one string because shaping can
// make it wider or narrower than its characters taken singly. Emoji and joined glyphs end a run;
// glyphs without a face are passed over without ending it.
int TextLayout::MeasureRange(int begin, int end) const {
    int width = 0;
    std::string run;
    SdlFont* face = nullptr;
    for (int k = begin; k < end; ++k) {
        const Glyph& g = glyphs_[k];
        if (g.emoji || g.joined) {
            if (face) width += face->MeasureWidth(run);
            run.clear();
            face = nullptr;
            if (g.emoji) width += EmojiAdvance();
            continue;
        }
        if (!g.face) continue;
        if (g.face != face) {
            if (face) width += face->MeasureWidth(run);
            run.clear();
            face = g.face;
        }
        run += g.utf8;
    }
    if (face) width += face->MeasureWidth(run);
    return width;
}

// The advance of one glyph without shaping. It is cheap but inexact, so Wrap uses it for guesses
// and FindCarets scales it to the measured width.
int TextLayout::EstimatedAdvance(int k) const {
    const Glyph& g = glyphs_[k];
    if (g.emoji) return EmojiAdvance();
    if (g.joined || !g.face) return 0;
    return g.face->Advance(g.codepoint == '\t' ? char32_t(' ') : g.codepoint);
}

// Splits the glyphs from begin up to end, one paragraph, into lines. Within the paragraph each
// line begins where the one before ends, which LineOfCaret uses to tell a wrap from a newline.
void TextLayout::Wrap(int begin, int end) {
    // Half a pixel of tolerance, since measured widths are whole numbers: a box of 99.6 still
    // takes a line of 100.
    const float limit = settings_.boxWidth + 0.5f;
    // An empty paragraph still adds a line, so blank lines take up height and can hold a caret.
    if (begin >= end) {
        lines_.push_back({begin, begin, 0});
        return;
    }
    if (!settings_.wrap) {
        int w = MeasureRange(begin, end);
        lines_.push_back({begin, end, w});
        return;
    }
    // Where a line ends is settled by measuring (shaping) the line, but measuring it again for
    // every word or character would cost the square of its length. The glyphs' advances give an
    // estimate of every width at once: it picks the likely end, and a few exact measures around
    // it settle the end the measure alone would give (widths grow with the characters).
    std::vector<int> prefix(size_t(end - begin) + 1, 0);
    for (int k = begin; k < end; ++k) prefix[size_t(k - begin + 1)] = prefix[size_t(k - begin)] + EstimatedAdvance(k);
    auto estimate = [&](int a, int b) { return float(prefix[size_t(b - begin)] - prefix[size_t(a - begin)]); };
    // Far past the limit by the estimate: too wide for any shaping, not measured.
    const float surelyTooWide = 2 * limit + 4 * float(settings_.pixelSize);
    auto fits = [&](int a, int b) { return estimate(a, b) <= surelyTooWide && float(MeasureRange(a, b)) <= limit; };

    struct Word {
        int end, spacesEnd;  // the word (with the spaces before it) and the spaces after it
    };
    std::vector<Word> words;
    int lineStart = begin;
    while (lineStart < end) {
        // The words that may fit, and the first one that surely does not.
        words.clear();
        // Each pass takes at least one glyph, so the loop ends. Spaces at the start of a paragraph
        // count as part of its first word and keep their width.
        for (int pos = lineStart; pos < end;) {
            int wordEnd = pos;
            while (wordEnd < end && IsSpace(glyphs_[wordEnd].codepoint)) ++wordEnd;
            while (wordEnd < end && !IsSpace(glyphs_[wordEnd].codepoint)) ++wordEnd;
            int spacesEnd = wordEnd;
            while (spacesEnd < end && IsSpace(glyphs_[spacesEnd].codepoint)) ++spacesEnd;
            words.push_back({wordEnd, spacesEnd});
            if (estimate(lineStart, wordEnd) > surelyTooWide) break;
            pos = spacesEnd;
        }
        // The last word that fits: from the estimate's guess, forward or back by measure.
        int n = int(words.size()), j = -1;
        while (j + 1 < n && estimate(lineStart, words[size_t(j + 1)].end) <= limit) ++j;
        if (j >= 0 && !fits(lineStart, words[size_t(j)].end)) {
            while (j >= 0 && !fits(lineStart, words[size_t(j)].end)) --j;
        } else {
            while (j + 1 < n && fits(lineStart, words[size_t(j + 1)].end)) ++j;
        }
        if (j < 0) {
            // Not even the first word fits: break it between characters (one at least), after
            // the last character up to which the word fits.
            const int wordEnd = words.front().end;
            // Starting one past lineStart puts at least one character on the line even in a box of
            // no width; without that the outer loop would never advance.
            int k = lineStart + 1;
            while (k < wordEnd && estimate(lineStart, k + 1) <= limit) ++k;
            if (k > lineStart + 1 && !fits(lineStart, k)) {
                while (k > lineStart + 1 && !fits(lineStart, k)) --k;
            } else {
                while (k < wordEnd && fits(lineStart, k + 1)) ++k;
            }
            lines_.push_back({lineStart, k, MeasureRange(lineStart, k)});
            // A word broken inside counts as not fitting, which makes BuildBestFit look for a size
            // that keeps words whole.
            fits_ = false;
            lineStart = k;
            continue;
        }
        // The spaces after the last word belong to the line, so their indices have carets, but
        // they are left out of its width and do not shift centred or right-aligned text.
        lines_.push_back({lineStart, words[size_t(j)].spacesEnd, MeasureRange(lineStart, words[size_t(j)].end)});
        lineStart = words[size_t(j)].spacesEnd;
    }
}

// Sets the vertical metrics from the first face of the base style, so fallback faces and tags do
// not change the line spacing. Without any face, the pixel size stands in for them.
void TextLayout::Place() {
    const auto& chain = Fonts::Chain(settings_.font, settings_.pixelSize, settings_.style);
    SdlFont* primary = chain.empty() ? nullptr : chain.front();
    lineHeight_ = primary ? float(primary->LineSkip()) : float(settings_.pixelSize);
    ascent_ = primary ? float(primary->Ascent()) : float(settings_.pixelSize) * 0.8f;
    lineAdvance_ = std::round(lineHeight_ * settings_.lineSpacing);
    // Counted before truncation, because the fit test below must still see the lines that are
    // about to be dropped.
    untruncatedLines_ = int(lines_.size());

    auto heightOf = [&](size_t n) { return n == 0 ? 0.0f : float(n - 1) * lineAdvance_ + lineHeight_; };
    // Only whole lines are dropped, from the end. A box lower than one line leaves none, which is
    // why the caret methods test for empty lines_.
    if (settings_.truncate) {
        size_t keep = lines_.size();
        while (keep > 0 && heightOf(keep) > settings_.boxHeight + 0.5f) --keep;
        lines_.resize(keep);
    }
    blockHeight_ = heightOf(lines_.size());
    blockWidth_ = 0;
    for (const Line& l : lines_) blockWidth_ = std::max(blockWidth_, float(l.width));
    if (heightOf(untruncatedLines_) > settings_.boxHeight + 0.5f || blockWidth_ > settings_.boxWidth + 0.5f) fits_ = false;

    // Relies on the alignment values running row by row from the upper left: 5 gives column 2 and
    // row 1, the middle right.
    const int column = int(settings_.alignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = int(settings_.alignment) / 3;     // 0 upper, 1 middle, 2 lower
    // Text taller than the box gets a negative top when centred or at the bottom: a block of 80 in
    // a box of 50 starts at -15. Centring is rounded to keep glyphs on whole pixels.
    blockTop_ = row == 0 ? 0.0f : row == 1 ? std::round((settings_.boxHeight - blockHeight_) / 2) : settings_.boxHeight - blockHeight_;
    for (size_t k = 0; k < lines_.size(); ++k) {
        Line& l = lines_[k];
        l.top = blockTop_ + float(k) * lineAdvance_;
        l.x = column == 0 ? 0.0f : column == 1 ? std::round((settings_.boxWidth - float(l.width)) / 2) : settings_.boxWidth - float(l.width);
    }
}

// ---- carets ---------------------------------------------------------------------------------------

void TextLayout::FindCarets() const {
    std::call_once(caretsFound_, [this] {
        lineCarets_.reserve(lines_.size());
        for (const Line& l : lines_) {
            lineCarets_.push_back(caretX_.size());
            int x = 0;  // the measured width of the runs before k, as MeasureRange sums them
            caretX_.push_back(0);
            int k = l.begin;
            while (k < l.end) {
                const Glyph& g = glyphs_[k];
                if (g.emoji || g.joined || !g.face) {
                    if (g.emoji) x += EmojiAdvance();
                    caretX_.push_back(x);
                    ++k;
                    continue;
                }
                // A run of one face, as MeasureRange makes them (glyphs without a face inside).
                int e = k;
                std::string run;
                while (e < l.end && !glyphs_[e].emoji && !glyphs_[e].joined && (!glyphs_[e].face || glyphs_[e].face == g.face)) {
                    if (glyphs_[e].face) run += glyphs_[e].utf8;
                    ++e;
                }
                // Inside the run the advances place the carets, scaled to the measured width:
                // whole-pixel advances round each glyph, and shaping moves glyphs by fractions,
                // so unscaled they would drift along a long run.
                const int runWidth = g.face->MeasureWidth(run);
                const size_t first = caretX_.size();
                long long advances = 0;
                // The caret after the run's last glyph is left out here and added below from the
                // measured width itself, so rounding cannot move it.
                for (int j = k; j + 1 < e; ++j) {
                    // Negative advances count as zero so that carets do not run backwards; IndexAt
                    // searches them as a sorted list.
                    advances += std::max(0, EstimatedAdvance(j));
                    caretX_.push_back(int(advances));
                }
                const long long total = advances + std::max(0, EstimatedAdvance(e - 1));
                // With advances 10, 10, 10 and a measured width of 27, the inner carets 10 and 20
                // become 9 and 18, and the run ends at 27.
                for (size_t c = first; c < caretX_.size(); ++c)
                    caretX_[c] = x + (total > 0 ? int(std::llround(double(caretX_[c]) * runWidth / double(total))) : runWidth);
                x += runWidth;
                caretX_.push_back(x);
                k = e;
            }
        }
    });
}

// Needs at least one line. For "ab cd" wrapped into 0 to 3 and 3 to 5, index 3 goes to the second
// line. At a newline the next line begins one index later, so the caret stays at the end of its
// own line. Indices past truncated text give the last line.
const TextLayout::Line& TextLayout::LineOfCaret(int index) const {
    // At a wrap the index that ends one line starts the next: the caret goes to the next line.
    auto it = std::lower_bound(lines_.begin(), lines_.end(), index, [](const Line& l, int i) { return l.end < i; });
    while (it != lines_.end() && index == it->end && it + 1 != lines_.end() && (it + 1)->begin == it->end) ++it;
    return it == lines_.end() ? lines_.back() : *it;
}

Vector2 TextLayout::CaretPoint(int index) const {
    if (lines_.empty()) return {0, blockTop_};
    FindCarets();
    index = std::clamp(index, 0, int(glyphs_.size()));
    const Line& line = LineOfCaret(index);
    const int at = std::clamp(index, line.begin, line.end);
    // Gets the line's number from its address, so LineOfCaret must return an element of lines_
    // itself and not a copy.
    const size_t k = size_t(&line - lines_.data());
    return {line.x + float(caretX_[lineCarets_[k] + size_t(at - line.begin)]), line.top};
}

int TextLayout::IndexAt(Vector2 p) const {
    if (lines_.empty()) return 0;
    FindCarets();
    // Points above or below the text are clamped to the first or last line. With a top of 10 and
    // an advance of 20, y = 35 is in row floor(25 / 20) = 1.
    int row = lineAdvance_ > 0 ? int(std::floor((p.y - blockTop_) / lineAdvance_)) : 0;
    const size_t k = size_t(std::clamp(row, 0, int(lines_.size()) - 1));
    const Line& l = lines_[k];
    // The line's carets grow from left to right: the nearest is at the first one not left of
    // the point or the one before it (the earlier of two as near, the first of equal carets).
    const auto first = caretX_.begin() + std::ptrdiff_t(lineCarets_[k]);
    const auto last = first + (l.end - l.begin) + 1;
    const float x = p.x - l.x;
    auto at = std::lower_bound(first, last, x, [](int caret, float v) { return float(caret) < v; });
    // For carets 0, 10, 20 and x = 14, the search stops at 20, but 10 is nearer (4 against 6), so
    // the index is 1. Every line has at least one caret, so stepping back from last is valid. The
    // second search finds the first of several equal carets.
    if (at == last || (at != first && x - float(*(at - 1)) <= float(*at) - x)) at = std::lower_bound(first, last, *(at - 1));
    return l.begin + int(at - first);
}

// ---- rendering ------------------------------------------------------------------------------------

Vector2 TextLayout::TextureOrigin() const {
    float minX = 0;
    bool first = true;
    for (const Line& l : lines_)
        if (l.width > 0) {
            minX = first ? l.x : std::min(minX, l.x);
            first = false;
        }
    return {std::floor(minX), blockTop_};
}

std::shared_ptr<Texture2D> TextLayout::Render(Color baseColor) const {
    const float inf = std::numeric_limits<float>::infinity();
    return RenderWindow(baseColor, -inf, inf);
}

std::shared_ptr<Texture2D> TextLayout::RenderSpan(Color baseColor, float x0, float x1) const {
    // Written as a negation so that NaN bounds are refused along with empty spans.
    if (!(x1 > x0)) return nullptr;
    return RenderWindow(baseColor, x0, x1);
}

namespace {
// An emoji picture at `size` × `size` pixels, row 0 at the bottom (as fonts render).
DecodedImage EmojiImage(const Sprite& sprite, int size) {
    DecodedImage out;
    std::shared_ptr<Texture2D> raster = sprite.TextureForPixelSize(float(size), float(size));
    if (!raster) return out;
    out.width = out.height = size;
    out.pixels.resize(size_t(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            out.pixels[size_t(y) * size + x] = Color32::From(raster->GetPixelBilinear((float(x) + 0.5f) / float(size), (float(y) + 0.5f) / float(size)));
    return out;
}
} // namespace

// Composes the lines, or the part of them between x0 and x1 in layout coordinates, into one
// texture. Infinite bounds mean no window. Returns null when no line has width or the window
// misses the text.
std::shared_ptr<Texture2D> TextLayout::RenderWindow(Color baseColor, float x0, float x1) const {
    const bool windowed = std::isfinite(x0) && std::isfinite(x1);
    Vector2 origin = TextureOrigin();
    float maxX = 0;
    bool any = false;
    for (const Line& l : lines_)
        if (l.width > 0) {
            maxX = std::max(maxX, l.x + float(l.width));
            any = true;
        }
    if (!any) return nullptr;
    if (windowed) {
        x0 = std::max(x0, origin.x);
        x1 = std::min(x1, maxX);
        if (!(x1 > x0)) return nullptr;
        // The left edge falls on a whole pixel: a window from 10.4 to 50.2 inside the text starts
        // at 10 and is ceil(40.2) = 41 wide.
        origin.x = std::floor(x0);
        maxX = x1;
    }
    const int width = std::max(1, int(std::ceil(maxX - origin.x)));
    const int height = std::max(1, int(std::ceil(blockHeight_)));
    std::vector<Color32> top(size_t(width) * height);  // top row first while composing

    auto blit = [&](const DecodedImage& img, int dx, int dy) {
        for (int row = 0; row < img.height; ++row) {
            int y = dy + row;
            if (y < 0 || y >= height) continue;
            // Source rows are stored bottom first while the composing buffer has its top row
            // first, so they are read from the end.
            const Color32* src = &img.pixels[size_t(img.height - 1 - row) * img.width];
            for (int col = 0; col < img.width; ++col) {
                int x = dx + col;
                // Skipping transparent pixels also keeps oa above zero for the division below.
                if (x < 0 || x >= width || src[col].a == 0) continue;
                Color32& d = top[size_t(y) * width + x];
                // "Over" for straight alpha.
                float sa = src[col].a / 255.0f, da = d.a / 255.0f;
                float oa = sa + da * (1 - sa);
                // Divides by the resulting alpha because the stored colours are not premultiplied.
                // White at alpha 128 over opaque black gives 128.
                auto mix = [&](uint8_t sc, uint8_t dc) { return uint8_t(std::clamp((sc * sa + dc * da * (1 - sa)) / oa, 0.0f, 255.0f) + 0.5f); };
                d = {mix(src[col].r, d.r), mix(src[col].g, d.g), mix(src[col].b, d.b), uint8_t(oa * 255.0f + 0.5f)};
            }
        }
    };

    const int emojiSize = EmojiSize();
    // Each sprite is rasterised once per render however often it appears; a failed raster is kept
    // too, as an empty image.
    std::unordered_map<const Sprite*, DecodedImage> emojiImages;
    for (const Line& l : lines_) {
        const float baseline = l.top - blockTop_ + ascent_;
        // Becomes negative when the window starts to the right of the line's beginning; glyphs
        // left of 0 are passed over or clipped.
        float x = l.x - origin.x;  // texture pixels
        const float right = float(width);
        int k = l.begin;
        while (k < l.end) {
            const Glyph& g = glyphs_[k];
            if (g.emoji) {
                if (x + float(emojiSize) > 0 && x < right) {
                    auto [it, fresh] = emojiImages.try_emplace(g.emoji.get());
                    if (fresh) it->second = EmojiImage(*g.emoji, emojiSize);
                    // Half the gap goes before the picture, and its top lies 0.86 of its size
                    // above the baseline: at size 20, 17 pixels above and 3 below.
                    const int gap = EmojiAdvance() - emojiSize;
                    if (!it->second.pixels.empty())
                        blit(it->second, int(std::round(x)) + gap / 2, int(std::round(baseline)) - int(std::lround(float(emojiSize) * 0.86f)));
                }
                x += float(EmojiAdvance());
                ++k;
                continue;
            }
            if (!g.face || g.joined) {
                ++k;
                continue;
            }
            // A run of one face and one colour.
            std::string run;
            int e = k;
            while (e < l.end && glyphs_[e].face == g.face && !glyphs_[e].emoji && !glyphs_[e].joined && glyphs_[e].tagged == g.tagged &&
                   (!g.tagged || glyphs_[e].color == g.color))
                run += glyphs_[e++].utf8;
            Color c = g.tagged ? g.color : baseColor;
            // Measured over the whole run even if a part is drawn, so that what follows lands in
            // the same place with or without a window.
            const float runWidth = float(MeasureRange(k, e));
            int a = k, b = e;
            float at = x;
            if (windowed && (x + runWidth <= 0 || x >= right)) {
                a = b;  // nothing of it is in the window
            } else if (windowed && (x < 0 || x + runWidth > right)) {
                // Only the characters that reach into the window: the first whose end passes its
                // left edge, up to the last that starts before its right edge.
                int lo = k, hi = e;
                // Binary search on measured widths. With six glyphs 10 wide, x = -25 and right =
                // 20, glyph 2 is the first to end past 0, so a = 2; glyph 4 starts at 15 and glyph
                // 5 at 25, so b = 5, and drawing starts at -25 + 20 = -5.
                while (lo < hi) {
                    int mid = (lo + hi) / 2;
                    if (x + float(MeasureRange(k, mid + 1)) <= 0) lo = mid + 1;
                    else hi = mid;
                }
                a = lo;
                lo = a, hi = e;
                while (lo < hi) {
                    // Rounds up because lo = mid must make progress; rounding down would loop
                    // forever once hi is lo + 1.
                    int mid = (lo + hi + 1) / 2;
                    if (x + float(MeasureRange(k, mid - 1)) < right) lo = mid;
                    else hi = mid - 1;
                }
                b = std::max(a, lo);
                at = x + float(MeasureRange(k, a));
            }
            if (a < b) {
                std::string part;
                if (a == k && b == e) part = std::move(run);
                else
                    for (int j = a; j < b; ++j) part += glyphs_[j].utf8;
                bool visible = std::any_of(glyphs_.begin() + a, glyphs_.begin() + b, [](const Glyph& glyph) { return !IsSpace(glyph.codepoint); });
                if (visible) {
                    auto image = g.face->Render(part, c);
                    // Each face is placed by its own ascent, so fallback glyphs share the line's
                    // baseline.
                    if (image) blit(image.Value(), int(std::round(at)), int(std::round(baseline)) - g.face->Ascent());
                }
            }
            x += runWidth;
            k = e;
        }
    }
    // The texture wants its bottom row first, so the rows are copied in reverse order, four bytes
    // a pixel.
    std::vector<Color32> bottomFirst(top.size());
    for (int row = 0; row < height; ++row) std::memcpy(&bottomFirst[size_t(row) * width], &top[size_t(height - 1 - row) * width], size_t(width) * 4);
    return std::make_shared<Texture2D>(width, height, std::move(bottomFirst));
}

} // namespace engine
