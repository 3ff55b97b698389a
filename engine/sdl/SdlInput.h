#pragma once
// SdlInput: the input backend of the window. SdlWindow hands it every SDL event; it translates
// mouse, finger, wheel, key and text events into InputEvents (Input::Queue) and serves text input
// mode and the clipboard through SDL (it is the InputPlatform while it exists).
//
// Coordinates: SDL reports the mouse in window points (y down) and fingers as 0..1 of the window;
// both become renderer pixels with y up, the space of the overlay canvases. Mouse events that SDL
// synthesises from touches are ignored (the finger events are used), so a tap counts once.

#include "engine/input/InputPlatform.h"

#include <cstdint>
#include <string>

union SDL_Event;

namespace engine {

class SdlInput final : public InputPlatform {
public:
    // `window` and `renderer` are the SDL_Window* and SDL_Renderer* of the app's window.
    SdlInput(void* window, void* renderer);
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    void HandleEvent(const SDL_Event& event);

    void SetTextInputActive(bool active) override;
    std::string GetClipboardText() override;
    void SetClipboardText(const std::string& text) override;

    // The key name Input uses for an SDL keycode; empty for keys the app does not use.
    static std::string KeyName(int32_t sdlKeycode);

private:
    void ToPixels(float windowX, float windowY, float* x, float* y) const;
    void FingerToPixels(float nx, float ny, float* x, float* y) const;

    void* window_;
    void* renderer_;
    int64_t primaryFinger_ = -1;  // the finger that acts as the pointer, -1 when none
    int fingers_ = 0;
};

} // namespace engine
