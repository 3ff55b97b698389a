// Text layout of long texts: a long line (a long paste in a field) and a long paragraph wrapped
// in a box, each against the plain layout of the same text in the same run.
//
//   build/bench/halden_bench --benchmark_filter=TextLayout
//
// - TextLayout/Line/N: one line of N characters laid out without wrapping (the baseline), and
//   TextLayout/LineCarets/N: the same layout asked for every caret and for the index at 100
//   points along the line, as a field does while it scrolls and takes taps.
// - TextLayout/Wrapped/N: N characters of words wrapped in a 600-pixel box, and
//   TextLayout/WrappedWord/N: one word of N characters broken between characters in that box;
//   against TextLayout/Line/N, the same characters on one line.

#include "engine/testing/Harness.h"
#include "engine/ui/TextLayout.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace engine;

std::string Words(int characters) {
    static const char* const kWords[] = {"hoy", "caminé", "por", "el", "campus", "y", "pensé", "en", "mañana,", "tranquila"};
    std::string text;
    for (int i = 0; int(text.size()) < characters; ++i) {
        text += kWords[i % 10];
        text += ' ';
    }
    text.resize(size_t(characters));
    return text;
}

TextLayoutSettings LineSettings() { return {.pixelSize = 40, .wrap = false, .boxWidth = 800, .boxHeight = 60}; }
TextLayoutSettings BoxSettings() { return {.pixelSize = 40, .wrap = true, .boxWidth = 600, .boxHeight = 100000}; }

void Line(benchmark::State& state) {
    testing::Harness h;
    const std::string text = Words(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(TextLayout::Build(text, LineSettings()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(Line)->Name("TextLayout/Line")->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

void LineCarets(benchmark::State& state) {
    testing::Harness h;
    const std::string text = Words(int(state.range(0)));
    for (auto _ : state) {
        auto layout = TextLayout::Build(text, LineSettings());
        float sum = 0;
        for (int i = 0; i <= int(layout->Glyphs().size()); ++i) sum += layout->CaretPoint(i).x;
        for (int k = 0; k < 100; ++k) sum += float(layout->IndexAt({layout->BlockWidth() * float(k) / 100, 20}));
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(LineCarets)->Name("TextLayout/LineCarets")->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

void Wrapped(benchmark::State& state) {
    testing::Harness h;
    const std::string text = Words(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(TextLayout::Build(text, BoxSettings()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(Wrapped)->Name("TextLayout/Wrapped")->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

void WrappedWord(benchmark::State& state) {
    testing::Harness h;
    const std::string text(size_t(state.range(0)), 'm');
    for (auto _ : state) benchmark::DoNotOptimize(TextLayout::Build(text, BoxSettings()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(WrappedWord)->Name("TextLayout/WrappedWord")->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

} // namespace
