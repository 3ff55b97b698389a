// The painting game's bucket: a fill of a 1024 × 1024 drawing, frame by frame as the game runs it
// (each filled pixel's cursor visits its nine cells over nine frames), compared in the same run
// with setting the same pixels in a plain loop.
//
// The drawing: white inside a black frame 4 pixels wide, with a black ring in the middle; the
// fill starts outside the ring and covers everything white but the ring's inside.
#include "engine/render/Texture2D.h"
#include "games/painting/BucketFill.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using engine::Color32;
using engine::Texture2D;

constexpr int kSide = 1024;
constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kBlack{0, 0, 0, 255};
constexpr engine::Color kPaint{0.9f, 0.3f, 0.3f, 1};

const Texture2D& Drawing() {
    static const Texture2D drawing = [] {
        Texture2D t(kSide, kSide);
        t.Fill(kWhite);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const bool frame = x < 4 || y < 4 || x >= kSide - 4 || y >= kSide - 4;
                const float d = std::hypot(x - kSide / 2.0f, y - kSide / 2.0f);
                if (frame || std::abs(d - 200) < 3) t.SetPixel32(x, y, kBlack);
            }
        return t;
    }();
    return drawing;
}

// The pixels the fill changes, found once by running it.
const std::vector<int>& FilledPixels() {
    static const std::vector<int> pixels = [] {
        auto t = std::make_shared<Texture2D>(Drawing());
        halden::BucketFill fill(t, [] { return kPaint; });
        fill.Start({40, 40});
        while (fill.Running()) fill.Step();
        std::vector<int> out;
        const auto& after = t->GetPixels32();
        const auto& before = Drawing().GetPixels32();
        for (int i = 0; i < kSide * kSide; ++i)
            if (after[size_t(i)] != before[size_t(i)]) out.push_back(i);
        return out;
    }();
    return pixels;
}

void BM_BucketFill_Drawing1024(benchmark::State& state) {
    int64_t frames = 0, filled = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto t = std::make_shared<Texture2D>(Drawing());
        state.ResumeTiming();
        halden::BucketFill fill(t, [] { return kPaint; });
        fill.Start({40, 40});
        frames = 0;
        while (fill.Running()) {
            fill.Step();
            ++frames;
        }
        filled = fill.Filled();
        benchmark::DoNotOptimize(t->GetPixels32().data());
    }
    state.counters["frames"] = double(frames);
    state.counters["pixels"] = double(filled);
}
BENCHMARK(BM_BucketFill_Drawing1024)->Unit(benchmark::kMillisecond);

void BM_PlainLoop_SamePixels1024(benchmark::State& state) {
    const std::vector<int>& pixels = FilledPixels();
    const Color32 paint = Color32::From(kPaint);
    for (auto _ : state) {
        state.PauseTiming();
        auto t = std::make_shared<Texture2D>(Drawing());
        state.ResumeTiming();
        for (int i : pixels) t->SetPixel32(i % kSide, i / kSide, paint);
        benchmark::DoNotOptimize(t->GetPixels32().data());
    }
    state.counters["pixels"] = double(pixels.size());
}
BENCHMARK(BM_PlainLoop_SamePixels1024)->Unit(benchmark::kMillisecond);

} // namespace
