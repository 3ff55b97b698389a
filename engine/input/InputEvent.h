#pragma once
// InputEvent: one raw event from an input source (the SDL backend in the app, InputSimulator in
// tests and the automation driver). Sources queue events with Input::Queue; the input system
// turns them into the frame's state at the start of each frame's input phase.
//
// Pointer positions are screen pixels with the origin at the bottom-left and y up, the same
// space as the overlay canvases. Key names are lowercase (see Input.h for the list).

#include "engine/core/Math.h"

#include <string>

namespace engine {

struct InputEvent {
    enum class Kind {
        PointerDown,   // primary pointer pressed at `position` (left mouse button or first finger)
        PointerMove,   // primary pointer moved to `position`
        PointerUp,     // primary pointer released at `position`
        PointerLeave,  // the pointer left the screen (a lifted finger, the mouse left the window)
        KeyDown,       // `key` pressed; `repeat` for the keyboard's auto-repeat while held
        KeyUp,         // `key` released
        Text,          // `text` typed (UTF-8, one or more characters)
        Scroll,        // wheel moved by `scroll` (lines; y up is away from the user)
        TouchCount,    // `count` fingers are on the screen now
    };

    Kind kind = Kind::PointerMove;
    Vector2 position{};
    std::string key;
    std::string text;
    Vector2 scroll{};
    int count = 0;
    bool repeat = false;
};

} // namespace engine
