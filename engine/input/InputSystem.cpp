/*
 * Drains a queue of raw events into one frame's state. OnInput clears the one-frame values, then
 * applies events from the front until Apply refuses one, which stays queued with everything behind
 * it. Held keys and the pointer's position, presence and held flag carry over between frames.
 */
#include "engine/input/InputSystem.h"

namespace engine {

namespace {
InputSystem* current = nullptr;
} // namespace

// Instances nest: the newest becomes current, and destroying it while it is still current brings
// back the one before.
InputSystem::InputSystem() : previous_(current) { current = this; }

InputSystem::~InputSystem() {
    if (current == this) current = previous_;
}

InputSystem* InputSystem::Current() { return current; }

void InputSystem::BeginFrame() {
    pointerDown = pointerUp = false;
    scrollDelta = {};
    keysDown.clear();
    keysUp.clear();
    inputString.clear();
    frameEvents.clear();
}

void InputSystem::OnInput() {
    BeginFrame();
    bool pointerChanged = false;
    std::set<std::string> keysChanged;
    while (!queue_.empty()) {
        // Stopping at the refused event, rather than skipping it, keeps events of different kinds
        // in their original order.
        if (!Apply(queue_.front(), pointerChanged, keysChanged)) break;
        queue_.pop_front();
    }
}

bool InputSystem::Apply(const InputEvent& e, bool& pointerChanged, std::set<std::string>& keysChanged) {
    using K = InputEvent::Kind;
    switch (e.kind) {
    case K::PointerDown:
    case K::PointerUp:
    case K::PointerMove:
    case K::PointerLeave:
        // Moves wait too, so the position stays that of the press. With down at (10, 10), move to
        // (20, 10) and up queued together, the first frame reports (10, 10), and the second
        // applies the move and the release.
        if (pointerChanged) return false;
        if (e.kind == K::PointerLeave) {
            pointerPresent = false;
            return true;
        }
        pointerPosition = e.position;
        pointerPresent = true;
        if (e.kind == K::PointerDown && !pointerHeld) {
            pointerHeld = pointerDown = pointerChanged = true;
        } else if (e.kind == K::PointerUp && pointerHeld) {
            pointerHeld = false;
            pointerUp = pointerChanged = true;
        }
        return true;
    case K::KeyDown:
        if (e.repeat || keysHeld.contains(e.key)) {
            // An auto-repeat edits text again but is not a new press.
            frameEvents.push_back(e);
            return true;
        }
        // Reached only for a key that is not held, so a change recorded here means it was released
        // earlier in this frame.
        if (keysChanged.contains(e.key)) return false;
        keysChanged.insert(e.key);
        keysHeld.insert(e.key);
        keysDown.insert(e.key);
        frameEvents.push_back(e);
        return true;
    case K::KeyUp:
        // A release without a known press is consumed silently, so it cannot block the queue.
        if (!keysHeld.contains(e.key)) return true;
        if (keysChanged.contains(e.key)) return false;
        keysChanged.insert(e.key);
        keysHeld.erase(e.key);
        keysUp.insert(e.key);
        return true;
    case K::Text:
        inputString += e.text;
        frameEvents.push_back(e);
        return true;
    case K::Scroll:
        scrollDelta += e.scroll;
        return true;
    case K::TouchCount:
        touchCount = e.count;
        return true;
    }
    return true;
}

void InputSystem::OnSceneUnloading() {
    // Keys and the pointer stay as they are physically; only typed text is not carried over.
    inputString.clear();
    frameEvents.clear();
}

} // namespace engine
