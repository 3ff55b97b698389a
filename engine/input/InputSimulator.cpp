/*
 * Turns scripted gestures into the raw events that Input::Queue accepts, remembering the last
 * pointer position so that a release can omit it. Nothing here waits for a frame; the caller steps
 * the engine.
 */
#include "engine/input/InputSimulator.h"

#include "engine/input/Input.h"

namespace engine {

using Kind = InputEvent::Kind;

void InputSimulator::PointerDown(Vector2 p) {
    position_ = p;
    // The finger count goes up before the press and comes down after the release, so it is already
    // 1 when the press is applied.
    Input::Queue({.kind = Kind::TouchCount, .count = 1});
    Input::Queue({.kind = Kind::PointerDown, .position = p});
}

void InputSimulator::PointerMove(Vector2 p) {
    position_ = p;
    Input::Queue({.kind = Kind::PointerMove, .position = p});
}

void InputSimulator::PointerUp() { PointerUp(position_); }

void InputSimulator::PointerUp(Vector2 p) {
    position_ = p;
    Input::Queue({.kind = Kind::PointerUp, .position = p});
    Input::Queue({.kind = Kind::TouchCount, .count = 0});
}

void InputSimulator::PointerLeave() { Input::Queue({.kind = Kind::PointerLeave}); }

void InputSimulator::KeyDown(std::string_view name) { Input::Queue({.kind = Kind::KeyDown, .key = std::string(name)}); }

void InputSimulator::KeyUp(std::string_view name) { Input::Queue({.kind = Kind::KeyUp, .key = std::string(name)}); }

void InputSimulator::KeyPress(std::string_view name) {
    // For a key not yet held, InputSystem applies the press in one frame and keeps the release for
    // the next.
    KeyDown(name);
    KeyUp(name);
}

void InputSimulator::Text(std::string_view utf8) { Input::Queue({.kind = Kind::Text, .text = std::string(utf8)}); }

void InputSimulator::Scroll(Vector2 lines) { Input::Queue({.kind = Kind::Scroll, .scroll = lines}); }

} // namespace engine
