#pragma once
// InputPlatform: what the input facade needs from the device besides events: the on-screen
// keyboard / text input mode and the clipboard. The SDL backend implements it; without one the
// input system keeps a clipboard of its own (tests, the offscreen driver).

#include <string>

namespace engine {

class InputPlatform {
public:
    virtual ~InputPlatform() = default;
    // Text input (and the on-screen keyboard where there is one) on while a text field has focus.
    virtual void SetTextInputActive(bool active) = 0;
    virtual std::string GetClipboardText() = 0;
    virtual void SetClipboardText(const std::string& text) = 0;
};

} // namespace engine
