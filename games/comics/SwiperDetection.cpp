/*
 * Polls the pointer as a machine with two states: while fingerDown is false it waits for a press
 * and records startPos, and while it is true it measures the sideways distance from there and asks
 * the ComicDisplay to turn.
 */
#include "games/comics/SwiperDetection.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "games/comics/ComicDisplay.h"

namespace halden {

using engine::Input;

void SwiperDetection::Start() { comicDisplay = engine::Ref<ComicDisplay>(GetComponent<ComicDisplay>()); }

void SwiperDetection::Update() {
    if (!fingerDown) {
        if (Input::GetPointerDown()) {
            startPos = Input::pointerPosition();
            fingerDown = true;
        }
        return;
    }
    const float x = Input::pointerPosition().x;
    if (x >= startPos.x + float(pixelDistToDetect)) {
        // Cleared at once, or the same drag would turn a page every frame. From a start at 100
        // with the default distance, 120 turns back, 80 turns on, and 81 to 119 do nothing.
        fingerDown = false;
        engine::Log("izquierda");
        if (ComicDisplay* c = comicDisplay.Get()) c->backPg();
    } else if (x <= startPos.x - float(pixelDistToDetect)) {
        fingerDown = false;
        engine::Log("derecha");
        if (ComicDisplay* c = comicDisplay.Get()) c->netxPg();
    }
    if (fingerDown && Input::GetPointerUp()) fingerDown = false;
}

} // namespace halden
