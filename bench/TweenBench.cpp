// The tween manager with 10,000 running tweens, advanced as one frame's tween pass.
//
//   build/bench/halden_bench --benchmark_filter=Tween
//
// - TweenPass/Values: float tweens on plain values (the manager's own cost: time line, ease,
//   a setter call each).
// - TweenPass/Transforms: moves of 10,000 scene objects, each with its target checked every
//   frame, the usual shortcut.
// - TweenPass/Sequences: 2,500 sequences of four appended moves each (10,000 tweens).

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace engine;

constexpr int kTweens = 10000;
constexpr float kFrame = 1.0f / 60.0f;

void Advance(benchmark::State& state, TweenManager& manager) {
    for (auto _ : state) manager.Step(UpdateType::Normal, kFrame, kFrame);
    state.SetItemsProcessed(state.iterations() * kTweens);
    state.counters["tweens"] = manager.ActiveCount();
}

void TweenPassValues(benchmark::State& state) {
    engine::testing::Harness h;
    std::vector<float> values(kTweens);
    for (int i = 0; i < kTweens; ++i)
        Tweens::To<float>([&values, i] { return values[i]; }, [&values, i](float v) { values[i] = v; }, 1.0f, 1.0f + i % 7)
            .SetEase(Ease(i % 31))
            .SetLoops(-1, LoopType::Yoyo);
    Advance(state, *TweenManager::Current());
}
BENCHMARK(TweenPassValues)->Name("TweenPass/Values")->Unit(benchmark::kMicrosecond);

void TweenPassTransforms(benchmark::State& state) {
    engine::testing::Harness h;
    h.Load([](Scene&) {
        for (int i = 0; i < kTweens; ++i) {
            Transform* t = Object::Create("Item")->GetTransform();
            Tweens::DOMove(t, Vector3{float(i % 100), float(i / 100), 0}, 2.0f).SetLoops(-1, LoopType::Yoyo);
        }
    });
    Advance(state, *TweenManager::Current());
}
BENCHMARK(TweenPassTransforms)->Name("TweenPass/Transforms")->Unit(benchmark::kMicrosecond);

void TweenPassSequences(benchmark::State& state) {
    engine::testing::Harness h;
    h.Load([](Scene&) {
        for (int i = 0; i < kTweens / 4; ++i) {
            Transform* t = Object::Create("Card")->GetTransform();
            Sequence::Create()
                .Append(Tweens::DOLocalMoveX(t, 100, 0.3f))
                .Append(Tweens::DOScale(t, 1.1f, 0.3f))
                .Append(Tweens::DOLocalMoveY(t, 50, 0.3f))
                .Append(Tweens::DOScale(t, 1.0f, 0.3f))
                .SetLoops(-1, LoopType::Restart);
        }
    });
    Advance(state, *TweenManager::Current());
}
BENCHMARK(TweenPassSequences)->Name("TweenPass/Sequences")->Unit(benchmark::kMicrosecond);

} // namespace
