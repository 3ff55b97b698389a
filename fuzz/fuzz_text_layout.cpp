// Text layout: any bytes as a text (rich-text tags, emoji sequences, broken UTF-8) with any box
// and settings are laid out without a crash; the lines cover the glyphs in order, every caret
// index has a point, points in and around the box an index in range.
//
// Rendering composes the texture pixel by pixel, so it runs only for layouts of at most
// kRenderPixels pixels (a label's worth): the same drawing, clipping and span code, at a cost
// per input that does not grow with the box.
#include "engine/testing/Harness.h"
#include "engine/ui/TextLayout.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {
engine::testing::Harness* harness = nullptr;
constexpr float kRenderPixels = 16 * 1024;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    harness = new engine::testing::Harness(); // fonts and the renderer stay for the whole run
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    engine::TextLayoutSettings s;
    s.pixelSize = 6 + data[0] % 60;
    s.alignment = static_cast<engine::TextAnchor>(data[1] % 9);
    s.richText = data[1] & 0x10;
    s.wrap = data[1] & 0x20;
    s.truncate = data[1] & 0x40;
    s.style = static_cast<engine::FontStyle>((data[1] >> 7) & 1);
    s.boxWidth = float(data[2]) * 8;
    s.boxHeight = float(data[3]) * 8;
    s.lineSpacing = 0.5f + float(data[0] >> 6) * 0.5f;
    const std::string_view text(reinterpret_cast<const char*>(data + 4), size - 4);

    auto layout = (data[3] & 1) ? engine::TextLayout::BuildBestFit(text, s, 6, s.pixelSize) : engine::TextLayout::Build(text, s);
    if (!layout) std::abort();
    const int glyphs = int(layout->Glyphs().size());
    int next = 0;
    for (const auto& line : layout->Lines()) {
        if (line.begin < next || line.end < line.begin || line.end > glyphs) std::abort();
        next = line.end;
    }
    for (int i = 0; i <= glyphs; ++i) (void)layout->CaretPoint(i);
    // Each point measures every caret of its line: above and left of the box, its middle, below
    // and right of it, and one point anywhere around the box that the input picks.
    const engine::Vector2 picked{float(data[0] * 3 + data[2] % 7) / 200 * (s.boxWidth + 20) - 10,
                                 float(data[1] * 5 + data[3] % 11) / 1300 * (s.boxHeight + 20) - 10};
    for (engine::Vector2 p : {engine::Vector2{-10, -10}, engine::Vector2{s.boxWidth / 2, s.boxHeight / 2},
                              engine::Vector2{s.boxWidth + 10, s.boxHeight + 10}, picked}) {
        int index = layout->IndexAt(p);
        if (index < 0 || index > glyphs) std::abort();
    }
    if ((data[2] & 1) && layout->BlockWidth() * layout->BlockHeight() <= kRenderPixels) {
        (void)layout->Render(engine::Color::White());
        (void)layout->RenderSpan(engine::Color::White(), s.boxWidth / 4, s.boxWidth / 2);
    }
    return 0;
}
