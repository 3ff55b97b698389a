// Per-frame cost of the shell's components on long lists:
// - a chooser of 500 items (avatar parts, colours) that look for the middle of the screen every
//   physics step while the list scrolls, one item selected as it passes;
// - 500 animated images, each playing a three-step chain (move, scale, fade) in a loop.
//
//   build/bench/halden_bench --benchmark_filter=Shell
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "shell/AnimationUIController.h"
#include "shell/ContentColorPageIndicator.h"
#include "shell/ItemCollection.h"

#include <benchmark/benchmark.h>

namespace {
using engine::Object;
using namespace halden;

constexpr float kStep = 0.02f;

void BM_Shell_500MiddleItemsScrolling(benchmark::State& state) {
    engine::testing::Harness h;
    Object* strip = nullptr;
    h.Load([&](engine::Scene&) {
        Object* canvas = Object::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        strip = Object::CreateUI("Strip", canvas);
        auto* items = canvas->AddComponent<ItemCollection>();
        items->eventType = TypeCallEvent::onMiddle;
        for (int i = 0; i < 500; ++i) {
            Object* o = Object::CreateUI("Item", strip);
            auto* rt = o->GetRectTransform();
            rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
            rt->anchoredPosition = {540.0f + 150.0f * float(i), 100};
            rt->sizeDelta = {120, 120};
            auto* image = o->AddComponent<engine::Image>();
            auto* dot = o->AddComponent<ContentColorPageIndicator>();
            dot->imageComp = image;
            items->indicators.emplace_back(dot);
        }
        items->defaultIndicator = items->indicators[0];
    });
    h.Step(10, kStep);
    float x = 0;
    for (auto _ : state) {
        x -= 15;  // an item passes the middle every ten steps
        if (x < -150.0f * 499) x = 0;
        strip->GetRectTransform()->anchoredPosition.x = x;
        h.Step(1, kStep);
    }
}
BENCHMARK(BM_Shell_500MiddleItemsScrolling)->Unit(benchmark::kMicrosecond);

void BM_Shell_500LoopingAnimationChains(benchmark::State& state) {
    engine::testing::Harness h;
    h.Load([&](engine::Scene&) {
        Object* canvas = Object::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        for (int i = 0; i < 500; ++i) {
            Object* o = Object::CreateUI("Icon", canvas);
            o->AddComponent<engine::Image>();
            auto* anim = o->AddComponent<AnimationUIController>();
            anim->inLoop = true;
            anim->listAux = {
                {.animationType = TypeAnimation::Move, .targetPosition = {float(i % 50) * 20, 300, 0}, .timeAnimation = 0.4f, .playOnAwake = true},
                {.animationType = TypeAnimation::Scale, .targetScale = {1.2f, 1.2f, 1}, .timeAnimation = 0.3f, .playOnAwake = true},
                {.animationType = TypeAnimation::FadeOut, .timeAnimation = 0.3f, .playOnAwake = true},
            };
        }
    });
    h.Step(5);
    for (auto _ : state) h.Step(1);
}
BENCHMARK(BM_Shell_500LoopingAnimationChains)->Unit(benchmark::kMicrosecond);

} // namespace
