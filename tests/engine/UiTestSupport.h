#pragma once
// Helpers for the user-interface tests: a canvas at the reference resolution, rectangles placed
// in canvas units, and synthetic pointer input (tap, drag) that steps the harness frame by frame.
// With the harness's 1080×1920 screen one canvas unit is one pixel.

#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/input/InputSimulator.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <vector>

namespace uitest {

using engine::Object;
using engine::RectTransform;
using engine::Vector2;

inline Object* MakeCanvas(std::string name = "Canvas", int sortingOrder = 0) {
    Object* o = Object::CreateUI(std::move(name));
    o->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    o->AddComponent<engine::CanvasScaler>();
    return o;
}

// A rectangle with its lower-left corner at (x, y) of its parent's lower-left corner.
inline Object* MakeRect(std::string name, Object* parent, float x, float y, float w, float h) {
    Object* o = Object::CreateUI(std::move(name), parent);
    RectTransform* rt = o->GetRectTransform();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->anchoredPosition = {x, y};
    rt->sizeDelta = {w, h};
    return o;
}

// MakeRect with a plain graphic that takes hits.
inline Object* MakeHitRect(std::string name, Object* parent, float x, float y, float w, float h) {
    Object* o = MakeRect(std::move(name), parent, x, y, w, h);
    o->AddComponent<engine::Graphic>();
    return o;
}

inline Vector2 ScreenCenter(const Object* o) {
    engine::Vector3 c[4];
    o->GetRectTransform()->GetWorldCorners(c);
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

class Pointer {
public:
    explicit Pointer(engine::testing::Harness& h) : h_(h) {}

    void Tap(Vector2 p) {
        sim_.PointerDown(p);
        h_.Step();
        sim_.PointerUp(p);
        h_.Step();
    }
    void Tap(const Object* o) { Tap(ScreenCenter(o)); }

    // Presses at `from`, moves to `to` in `steps` frames, releases there.
    void Drag(Vector2 from, Vector2 to, int steps = 10) {
        sim_.PointerDown(from);
        h_.Step();
        for (int i = 1; i <= steps; ++i) {
            sim_.PointerMove(Vector2::Lerp(from, to, float(i) / float(steps)));
            h_.Step();
        }
        sim_.PointerUp(to);
        h_.Step();
    }

    engine::InputSimulator& Sim() { return sim_; }

private:
    engine::testing::Harness& h_;
    engine::InputSimulator sim_;
};

} // namespace uitest
