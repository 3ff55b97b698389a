#pragma once
// SwiperDetection: turns the comic's pages by swiping. A finger that goes down and moves at
// least `pixelDistToDetect` screen pixels sideways turns a page at once, before it lifts:
//
//   finger moved            page
//   >= +dist (rightwards)   previous ("izquierda" in the log)
//   <= -dist (leftwards)    next     ("derecha" in the log)
//
// One swipe turns one page; the finger has to go down again for the next. Lifting the finger
// before the distance is reached turns nothing.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace halden {

class ComicDisplay;

class SwiperDetection : public engine::Component {
public:
    SwiperDetection() = default;
    SwiperDetection(const SwiperDetection&) = default;
    const char* TypeName() const override { return "SwiperDetection"; }

    engine::Ref<ComicDisplay> comicDisplay;  // the viewer on the same object, found when it first runs
    engine::Vector2 startPos{};
    int pixelDistToDetect = 20;
    bool fingerDown = false;

protected:
    void Start() override;
    void Update() override;
};

} // namespace halden
