#pragma once
// Input: the polling view of the pointer, the keys and typed text for the current frame.
// Called on the main thread; the values change only at the start of a frame (input phase).
//
// Pointer: one primary pointer, the left mouse button or the first finger (mouse = touch).
//   GetPointerDown()   it went down this frame
//   GetPointer()       it is held
//   GetPointerUp()     it went up this frame
//   pointerPosition()  screen pixels, origin bottom-left, y up
// A press and a release never land in the same frame: a release queued in the frame of its press
// waits for the next frame, so every "went down" frame is followed by a "went up" frame.
//
// Keys by lowercase name: "escape" (also the device's back key), "0".."9", "a".."z", "left",
// "right", "up", "down", "enter", "backspace", "delete", "home", "end", "tab", "space",
// "shift", "ctrl", "alt", "pageup", "pagedown".
//
// Text: inputString() is what was typed this frame (UTF-8, accents included). FrameEvents() lists
// this frame's key presses (auto-repeats included) and typed text in the order they happened,
// which is what a text field edits with.

#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class InputPlatform;

class Input {
public:
    static bool GetPointerDown();
    static bool GetPointer();
    static bool GetPointerUp();
    static Vector2 pointerPosition();
    // False after a finger was lifted or the mouse left the window, until it is back.
    static bool pointerPresent();
    static int touchCount();
    static Vector2 scrollDelta();

    static bool GetKeyDown(std::string_view name);
    static bool GetKey(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    static bool anyKeyDown();

    static const std::string& inputString();
    static const std::vector<InputEvent>& FrameEvents();

    // Text input mode (the on-screen keyboard); text fields turn it on while they have focus.
    static void SetTextInputActive(bool active);
    static bool IsTextInputActive();
    static std::string GetClipboardText();
    static void SetClipboardText(const std::string& text);

    // ---- sources ----
    // Queues a raw event for the next input phase. Ignored when no input system exists.
    static void Queue(InputEvent event);
    // The device side (not owned; nullptr to remove). Set by the SDL backend.
    static void SetPlatform(InputPlatform* platform);
};

} // namespace engine
