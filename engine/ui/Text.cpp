/*
 * Lays a string out in screen pixels, caches the result and draws it as one textured quad. Layout
 * serves drawing and caret queries, MeasureLayout the preferred sizes, and each holds a single
 * layout with the key it was built from. Layouts count pixels downwards from the top of the box,
 * while callers use canvas units with y upwards, so values are converted by LayoutScale on the way
 * in and out. Draw keeps its texture until the layout, the baked colour or the covered span no
 * longer matches.
 */
#include "engine/ui/Text.h"

#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Texture2D.h"
#include "engine/render/UiDrawContext.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutInputs.h"
#include "engine/ui/RectMask2D.h"

#include <cmath>

namespace engine {

// Without a canvas one unit counts as one pixel.
float Text::LayoutScale() const {
    const Canvas* c = Canvas::Of(GetObject());
    return c ? c->scaleFactor() : 1.0f;
}

namespace {
// Rounds to whole pixels, at least 1, so a tiny scale never asks for a zero font size: 40 at scale
// 1.5 gives 60.
int PixelsFor(int size, float scale) { return std::max(1, int(std::lround(float(size) * scale))); }

// `quad` and its texture coordinates `uv` cut to `clip`; false when nothing of it is left.
bool Crop(Rect& quad, Rect& uv, const Rect& clip) {
    const float x0 = std::max(quad.xMin(), clip.xMin()), x1 = std::min(quad.xMax(), clip.xMax());
    const float y0 = std::max(quad.yMin(), clip.yMin()), y1 = std::min(quad.yMax(), clip.yMax());
    if (x1 <= x0 || y1 <= y0 || quad.width <= 0 || quad.height <= 0) return false;
    // Texture coordinates follow the cut in proportion: a quad from 0 to 100 cut at 25 starts at a
    // quarter of its uv width and keeps three quarters.
    auto u = [&](float x) { return uv.x + (x - quad.x) / quad.width * uv.width; };
    auto v = [&](float y) { return uv.y + (y - quad.y) / quad.height * uv.height; };
    // Must come before the quad is replaced, since both helpers measure from the uncut quad.
    uv = {u(x0), v(y0), u(x1) - u(x0), v(y1) - v(y0)};
    quad = {x0, y0, x1 - x0, y1 - y0};
    return true;
}
} // namespace

Text::LayoutKey Text::MakeKey(float width, float height, float scale, bool measuring) const {
    LayoutKey k;
    k.text = text;
    k.family = font.family();
    k.fontSize = fontSize;
    k.style = fontStyle;
    k.lineSpacing = lineSpacing;
    k.richText = supportRichText;
    k.width = width;
    k.height = height;
    k.scale = scale;
    // A measuring key leaves these at their defaults because MeasureLayout does not use them;
    // changing the alignment therefore keeps the measured layout.
    if (!measuring) {
        k.alignment = alignment;
        k.horizontal = horizontalOverflow;
        k.vertical = verticalOverflow;
        k.bestFit = resizeTextForBestFit;
        k.minSize = resizeTextMinSize;
        k.maxSize = resizeTextMaxSize;
    }
    return k;
}

// Has to test the same fields as MakeKey: a setting present in the layout but absent here would
// leave an outdated layout in use. Numbers are compared before the strings, so most changes are
// found cheaply.
bool Text::KeyMatches(const LayoutKey& k, float width, float height, float scale, bool measuring) const {
    if (k.width != width || k.height != height || k.scale != scale || k.fontSize != fontSize || k.style != fontStyle ||
        k.lineSpacing != lineSpacing || k.richText != supportRichText || k.text != text || k.family != font.family())
        return false;
    if (measuring) return true;
    return k.alignment == alignment && k.horizontal == horizontalOverflow && k.vertical == verticalOverflow && k.bestFit == resizeTextForBestFit &&
           k.minSize == resizeTextMinSize && k.maxSize == resizeTextMaxSize;
}

const TextLayout& Text::Layout() const {
    const RectTransform* rt = GetRectTransform();
    const Vector2 size = rt ? rt->rect().Size() : Vector2{};
    const float scale = LayoutScale();
    // The returned reference lasts only until a later call builds a new layout, so callers should
    // not keep it across changes of the settings.
    if (layout_ && KeyMatches(layoutKey_, size.x, size.y, scale, false)) return *layout_;
    TextLayoutSettings s;
    s.font = font;
    s.pixelSize = PixelsFor(fontSize, scale);
    s.style = fontStyle;
    s.alignment = alignment;
    s.lineSpacing = lineSpacing;
    s.richText = supportRichText;
    s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    s.truncate = verticalOverflow == VerticalWrapMode::Truncate;
    // The box is given in pixels like the font size: 300 units at scale 2 wrap at 600.
    s.boxWidth = size.x * scale;
    s.boxHeight = size.y * scale;
    layout_ = resizeTextForBestFit
                  ? TextLayout::BuildBestFit(text, s, PixelsFor(resizeTextMinSize, scale), PixelsFor(resizeTextMaxSize, scale))
                  : TextLayout::Build(text, s);
    layoutKey_ = MakeKey(size.x, size.y, scale, false);
    return *layout_;
}

const TextLayout& Text::MeasureLayout(bool wrap) const {
    const RectTransform* rt = GetRectTransform();
    const Vector2 size = rt ? rt->rect().Size() : Vector2{};
    const float scale = LayoutScale();
    // The wrap width only matters when wrapping; -1 marks a layout without wrapping.
    const float width = wrap ? size.x : -1.0f;
    // The height is passed as 0 because the rectangle's height has no influence on a measured
    // layout.
    if (measure_ && KeyMatches(measureKey_, width, 0, scale, true)) return *measure_;
    TextLayoutSettings s;
    s.font = font;
    s.pixelSize = PixelsFor(fontSize, scale);
    s.style = fontStyle;
    s.lineSpacing = lineSpacing;
    s.richText = supportRichText;
    s.wrap = wrap;
    s.boxWidth = size.x * scale;
    // Practically unlimited, so the full height of the text is measured.
    s.boxHeight = 1e9f;
    measure_ = TextLayout::Build(text, s);
    measureKey_ = MakeKey(width, 0, scale, true);
    return *measure_;
}

// Alignment, colour and horizontalScroll are left out, as none of them alters the preferred sizes.
void Text::AddLayoutInputs(LayoutInputs& in) const {
    in.Add(std::string_view(text));
    in.Add(std::string_view(font.family()));
    in.Add(fontSize);
    in.Add(int(fontStyle));
    in.Add(lineSpacing);
    in.Add(supportRichText);
    in.Add(int(horizontalOverflow));
    in.Add(int(verticalOverflow));
    in.Add(resizeTextForBestFit);
    in.Add(resizeTextMinSize);
    in.Add(resizeTextMaxSize);
}

float Text::preferredWidth() const { return MeasureLayout(false).BlockWidth() / LayoutScale(); }

float Text::preferredHeight() const {
    return MeasureLayout(horizontalOverflow == HorizontalWrapMode::Wrap).FullHeight() / LayoutScale();
}

int Text::cachedFontSize() const {
    if (!resizeTextForBestFit) return fontSize;
    // Turns the fitted pixel size back into canvas units, so 45 pixels at scale 1.5 reads as 30.
    // This may build the layout.
    return std::max(1, int(std::lround(float(Layout().PixelSize()) / LayoutScale())));
}

int Text::LineCount() const { return int(Layout().Lines().size()); }

int Text::CharacterCount() const { return int(Layout().Glyphs().size()); }

Vector2 Text::CaretPosition(int index, float* height) const {
    const TextLayout& layout = Layout();
    const float scale = LayoutScale();
    const RectTransform* rt = GetRectTransform();
    const Rect r = rt ? rt->rect() : Rect{};
    Vector2 p = layout.CaretPoint(index);
    if (height) *height = layout.LineHeight() / scale;
    // Adding the line height reaches the caret's bottom before y is flipped. With the rectangle's
    // top at 50, scale 2, p.y 40 and a line height of 40, y is 50 - 80 / 2 = 10.
    return {r.x + p.x / scale - horizontalScroll, r.yMax() - (p.y + layout.LineHeight()) / scale};
}

int Text::CaretIndexAt(Vector2 localPoint) const {
    const TextLayout& layout = Layout();
    const float scale = LayoutScale();
    const RectTransform* rt = GetRectTransform();
    const Rect r = rt ? rt->rect() : Rect{};
    // The inverse of CaretPosition: the scroll is added back in canvas units before scaling to
    // pixels.
    return layout.IndexAt({(localPoint.x + horizontalScroll - r.x) * scale, (r.yMax() - localPoint.y) * scale});
}

void Text::Draw(UiDrawContext& context) {
    const RectTransform* rt = GetRectTransform();
    if (!rt || text.empty()) return;
    const Color tint = EffectiveColor();
    // Leaves before Layout, so a fully transparent text costs no layout or rendering.
    if (tint.a <= 0) return;
    const TextLayout& layout = Layout();
    // Tagged colours and emoji are baked into the texture with the base colour; otherwise the
    // texture is white and the colour is applied when drawing, so fades and tints never re-render.
    const bool baked = layout.HasTaggedColors() || layout.HasEmoji();
    // The alpha is kept out of the baked colour and applied when drawing, so fading a text with
    // emoji does not render it again either.
    const Color base = baked ? tint.WithAlpha(1) : Color::White();
    const float scale = LayoutScale();
    const Rect r = rt->rect();
    const RectMask2D* mask = GetObject()->GetComponent<RectMask2D>();
    if (mask && !mask->IsEnabled()) mask = nullptr;
    const Rect clip = mask ? Rect{r.x + mask->paddingLeft, r.y + mask->paddingBottom, r.width - mask->paddingLeft - mask->paddingRight,
                                  r.height - mask->paddingBottom - mask->paddingTop}
                           : r;

    // A line wider than the renderer's largest texture is rendered around the part that shows:
    // the clip (or, without a mask, the rectangle and a screen's width on each side), widened so
    // that scrolling a little needs no new rendering.
    const Vector2 origin = layout.TextureOrigin();
    const float fullWidth = layout.BlockWidth() + 2;
    const int cap = std::min(8192, context.GetRenderer().MaxTextureSize());
    const bool spanned = fullWidth > float(cap);
    float need0 = 0, need1 = 0;
    if (spanned) {
        const float margin = mask ? 0.0f : float(context.GetRenderer().Width()) / scale;
        // The needed span is in box pixels. With a mask, no padding and scale 2, a rectangle 300
        // wide needs 0 to 600, and after a scroll of 100 units 200 to 800.
        need0 = (clip.x - margin - r.x + horizontalScroll) * scale;
        need1 = (clip.xMax() + margin - r.x + horizontalScroll) * scale;
        if (need1 - need0 > float(cap)) need1 = need0 + float(cap);
    }
    // Comparing pointers is enough, since a changed setting produces a new layout object, and
    // textureLayout_ keeps the old one alive so its address cannot be reused. Scrolling matters
    // only for a spanned line, once the needed part leaves the rendered one.
    const bool fresh = !texture_ || textureLayout_ != layout_ || textureColor_ != base || textureSpanned_ != spanned ||
                       (spanned && (need0 < textureX0_ || need1 > textureX1_));
    if (fresh) {
        if (spanned) {
            // Spare width is shared between both sides: with a cap of 8192 and 600 needed, 3796
            // pixels are left each way before scrolling renders again.
            const float extra = std::max(0.0f, (float(cap) - (need1 - need0)) / 2);
            textureX0_ = std::floor(need0 - extra);
            textureX1_ = textureX0_ + float(cap);
            texture_ = layout.RenderSpan(base, textureX0_, textureX1_);
        } else {
            texture_ = layout.Render(base);
        }
        textureLayout_ = layout_;
        textureColor_ = base;
        textureSpanned_ = spanned;
    }
    if (!texture_) return;
    // A span may begin left of the text itself; the quad then starts at the text's own origin.
    const float left = spanned ? std::max(textureX0_, origin.x) : origin.x;
    const float w = float(texture_->width()) / scale;
    const float h = float(texture_->height()) / scale;
    const float top = r.yMax() - origin.y / scale;
    Rect quad{r.x + std::floor(left) / scale - horizontalScroll, top - h, w, h}, uv{0, 0, 1, 1};
    // Only a mask cuts the quad; without one the text may run past its rectangle.
    if (mask && !Crop(quad, uv, clip)) return;
    UiMesh mesh;
    // A baked texture already holds its colours, so only the alpha is applied; using the full tint
    // would multiply the base colour in twice.
    mesh.AddQuad(quad, uv, baked ? Color(1, 1, 1, tint.a) : tint);
    context.DrawMesh(*rt, mesh, texture_.get());
}

} // namespace engine
