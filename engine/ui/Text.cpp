#include "engine/ui/Text.h"

#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Texture2D.h"
#include "engine/render/UiDrawContext.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask2D.h"

#include <fmt/format.h>

#include <cmath>

namespace engine {

float Text::LayoutScale() const {
    const Canvas* c = Canvas::Of(GetObject());
    return c ? c->scaleFactor() : 1.0f;
}

namespace {
int PixelsFor(int size, float scale) { return std::max(1, int(std::lround(float(size) * scale))); }

// `quad` and its texture coordinates `uv` cut to `clip`; false when nothing of it is left.
bool Crop(Rect& quad, Rect& uv, const Rect& clip) {
    const float x0 = std::max(quad.xMin(), clip.xMin()), x1 = std::min(quad.xMax(), clip.xMax());
    const float y0 = std::max(quad.yMin(), clip.yMin()), y1 = std::min(quad.yMax(), clip.yMax());
    if (x1 <= x0 || y1 <= y0 || quad.width <= 0 || quad.height <= 0) return false;
    auto u = [&](float x) { return uv.x + (x - quad.x) / quad.width * uv.width; };
    auto v = [&](float y) { return uv.y + (y - quad.y) / quad.height * uv.height; };
    uv = {u(x0), v(y0), u(x1) - u(x0), v(y1) - v(y0)};
    quad = {x0, y0, x1 - x0, y1 - y0};
    return true;
}
} // namespace

const TextLayout& Text::Layout() const {
    const RectTransform* rt = GetRectTransform();
    const Vector2 size = rt ? rt->rect().Size() : Vector2{};
    const float scale = LayoutScale();
    std::string key = fmt::format("{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}", text, font.family(), fontSize, int(fontStyle),
                                  int(alignment), lineSpacing, supportRichText, int(horizontalOverflow), int(verticalOverflow),
                                  resizeTextForBestFit, resizeTextMinSize, resizeTextMaxSize, size.x, size.y, scale, 0);
    if (layout_ && key == layoutKey_) return *layout_;
    TextLayoutSettings s;
    s.font = font;
    s.pixelSize = PixelsFor(fontSize, scale);
    s.style = fontStyle;
    s.alignment = alignment;
    s.lineSpacing = lineSpacing;
    s.richText = supportRichText;
    s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    s.truncate = verticalOverflow == VerticalWrapMode::Truncate;
    s.boxWidth = size.x * scale;
    s.boxHeight = size.y * scale;
    layout_ = resizeTextForBestFit
                  ? TextLayout::BuildBestFit(text, s, PixelsFor(resizeTextMinSize, scale), PixelsFor(resizeTextMaxSize, scale))
                  : TextLayout::Build(text, s);
    layoutKey_ = std::move(key);
    return *layout_;
}

const TextLayout& Text::MeasureLayout(bool wrap) const {
    const RectTransform* rt = GetRectTransform();
    const Vector2 size = rt ? rt->rect().Size() : Vector2{};
    const float scale = LayoutScale();
    std::string key = fmt::format("{}|{}|{}|{}|{}|{}|{}|{}|{}", text, font.family(), fontSize, int(fontStyle), lineSpacing, supportRichText,
                                  wrap, wrap ? size.x : 0.0f, scale);
    if (measure_ && key == measureKey_) return *measure_;
    TextLayoutSettings s;
    s.font = font;
    s.pixelSize = PixelsFor(fontSize, scale);
    s.style = fontStyle;
    s.lineSpacing = lineSpacing;
    s.richText = supportRichText;
    s.wrap = wrap;
    s.boxWidth = size.x * scale;
    s.boxHeight = 1e9f;
    measure_ = TextLayout::Build(text, s);
    measureKey_ = std::move(key);
    return *measure_;
}

float Text::preferredWidth() const { return MeasureLayout(false).BlockWidth() / LayoutScale(); }

float Text::preferredHeight() const {
    return MeasureLayout(horizontalOverflow == HorizontalWrapMode::Wrap).FullHeight() / LayoutScale();
}

int Text::cachedFontSize() const {
    if (!resizeTextForBestFit) return fontSize;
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
    return {r.x + p.x / scale - horizontalScroll, r.yMax() - (p.y + layout.LineHeight()) / scale};
}

int Text::CaretIndexAt(Vector2 localPoint) const {
    const TextLayout& layout = Layout();
    const float scale = LayoutScale();
    const RectTransform* rt = GetRectTransform();
    const Rect r = rt ? rt->rect() : Rect{};
    return layout.IndexAt({(localPoint.x + horizontalScroll - r.x) * scale, (r.yMax() - localPoint.y) * scale});
}

void Text::Draw(UiDrawContext& context) {
    const RectTransform* rt = GetRectTransform();
    if (!rt || text.empty()) return;
    const Color tint = EffectiveColor();
    if (tint.a <= 0) return;
    const TextLayout& layout = Layout();
    const bool tagged = layout.HasTaggedColors();
    // Tagged colours are baked into the texture with the base colour; otherwise the texture is
    // white and the colour is applied when drawing, so fades and tints never re-render.
    const Color base = tagged ? tint.WithAlpha(1) : Color::White();
    std::string key = tagged ? layoutKey_ + "|" + ToString(base) : layoutKey_;
    if (key != textureKey_) {
        texture_ = layout.Render(base);
        textureKey_ = std::move(key);
    }
    if (!texture_) return;
    const float scale = LayoutScale();
    const Rect r = rt->rect();
    const Vector2 origin = layout.TextureOrigin();
    const float w = float(texture_->width()) / scale;
    const float h = float(texture_->height()) / scale;
    const float top = r.yMax() - origin.y / scale;
    Rect quad{r.x + origin.x / scale - horizontalScroll, top - h, w, h}, uv{0, 0, 1, 1};
    if (const RectMask2D* m = GetObject()->GetComponent<RectMask2D>(); m && m->IsEnabled()) {
        const Rect clip{r.x + m->paddingLeft, r.y + m->paddingBottom, r.width - m->paddingLeft - m->paddingRight,
                        r.height - m->paddingBottom - m->paddingTop};
        if (!Crop(quad, uv, clip)) return;
    }
    UiMesh mesh;
    mesh.AddQuad(quad, uv, tagged ? Color(1, 1, 1, tint.a) : tint);
    context.DrawMesh(*rt, mesh, texture_.get());
}

} // namespace engine
