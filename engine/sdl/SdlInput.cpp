/*
 * Turns SDL events into queued input events and hands SDL's text input mode and clipboard to the
 * rest of the engine. HandleEvent is the entry point: it converts positions with ToPixels for the
 * mouse and FingerToPixels for touches, names keys with KeyName, then queues the result. The
 * finger count and the primary finger carry over between events, so finger events must arrive in
 * the order SDL gave them. The window and renderer are used on every position conversion and so
 * must still be valid then.
 */
#include "engine/sdl/SdlInput.h"

#include "engine/input/Input.h"

#include <SDL.h>

namespace engine {

using Kind = InputEvent::Kind;

SdlInput::SdlInput(void* window, void* renderer) : window_(window), renderer_(renderer) {
    // Text input stays off until a text field takes focus (SDL turns it on by default).
    SDL_StopTextInput();
    Input::SetPlatform(this);
}

SdlInput::~SdlInput() {
    // Input would otherwise keep a pointer to this object after it is gone.
    Input::SetPlatform(nullptr);
    SDL_StopTextInput();
}

// On a high-density display the window's points and the renderer's pixels differ: with an 800×600
// window and 1600×1200 output, (100, 50) is scaled by 2 and flipped to (200, 1100).
void SdlInput::ToPixels(float wx, float wy, float* x, float* y) const {
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &ww, &wh);
    SDL_GetRendererOutputSize(static_cast<SDL_Renderer*>(renderer_), &pw, &ph);
    float sx = ww > 0 ? float(pw) / float(ww) : 1;
    float sy = wh > 0 ? float(ph) / float(wh) : 1;
    *x = wx * sx;
    *y = float(ph) - wy * sy;
}

void SdlInput::FingerToPixels(float nx, float ny, float* x, float* y) const {
    int pw = 1, ph = 1;
    SDL_GetRendererOutputSize(static_cast<SDL_Renderer*>(renderer_), &pw, &ph);
    *x = nx * float(pw);
    *y = (1.0f - ny) * float(ph);
}

std::string SdlInput::KeyName(int32_t key) {
    if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, char('0' + (key - SDLK_0)));
    // Keypad 1 to 9 are consecutive in SDL, but keypad 0 comes after 9, so the switch handles it.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return std::string(1, char('1' + (key - SDLK_KP_1)));
    if (key >= SDLK_a && key <= SDLK_z) return std::string(1, char('a' + (key - SDLK_a)));
    switch (key) {
    case SDLK_KP_0: return "0";
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return "escape";  // the device back key
    case SDLK_LEFT: return "left";
    case SDLK_RIGHT: return "right";
    case SDLK_UP: return "up";
    case SDLK_DOWN: return "down";
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER: return "enter";
    case SDLK_BACKSPACE: return "backspace";
    case SDLK_DELETE: return "delete";
    case SDLK_HOME: return "home";
    case SDLK_END: return "end";
    case SDLK_TAB: return "tab";
    case SDLK_SPACE: return "space";
    case SDLK_PAGEUP: return "pageup";
    case SDLK_PAGEDOWN: return "pagedown";
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return "shift";
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LGUI:  // the command key plays ctrl's part for copy and paste on some desktops
    case SDLK_RGUI: return "ctrl";
    case SDLK_LALT:
    case SDLK_RALT: return "alt";
    default: return {};
    }
}

void SdlInput::HandleEvent(const SDL_Event& e) {
    float x = 0, y = 0;
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
        ToPixels(float(e.button.x), float(e.button.y), &x, &y);
        Input::Queue({.kind = e.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp, .position = {x, y}});
        return;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;
        ToPixels(float(e.motion.x), float(e.motion.y), &x, &y);
        Input::Queue({.kind = Kind::PointerMove, .position = {x, y}});
        return;
    case SDL_MOUSEWHEEL:
        if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
        Input::Queue({.kind = Kind::Scroll,
                      .scroll = {float(e.wheel.x), float(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y)}});
        return;
    case SDL_FINGERDOWN:
        // The new count is queued ahead of the press. A second finger changes the count but sends
        // no pointer event.
        ++fingers_;
        Input::Queue({.kind = Kind::TouchCount, .count = fingers_});
        if (primaryFinger_ < 0) {
            primaryFinger_ = int64_t(e.tfinger.fingerId);
            FingerToPixels(e.tfinger.x, e.tfinger.y, &x, &y);
            Input::Queue({.kind = Kind::PointerDown, .position = {x, y}});
        }
        return;
    case SDL_FINGERMOTION:
        if (int64_t(e.tfinger.fingerId) != primaryFinger_) return;
        FingerToPixels(e.tfinger.x, e.tfinger.y, &x, &y);
        Input::Queue({.kind = Kind::PointerMove, .position = {x, y}});
        return;
    case SDL_FINGERUP:
        // Kept at zero if a finger lifts whose press was not counted here.
        fingers_ = fingers_ > 0 ? fingers_ - 1 : 0;
        if (int64_t(e.tfinger.fingerId) == primaryFinger_) {
            // Fingers still down do not take over as the pointer; the next finger to touch does.
            primaryFinger_ = -1;
            FingerToPixels(e.tfinger.x, e.tfinger.y, &x, &y);
            Input::Queue({.kind = Kind::PointerUp, .position = {x, y}});
            // A lifted finger, unlike a mouse, hovers nowhere, so the pointer leaves after its
            // release.
            Input::Queue({.kind = Kind::PointerLeave});
        }
        Input::Queue({.kind = Kind::TouchCount, .count = fingers_});
        return;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_LEAVE) Input::Queue({.kind = Kind::PointerLeave});
        return;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        std::string name = KeyName(e.key.keysym.sym);
        // Keys without a name are dropped here; the characters they type still arrive through
        // SDL_TEXTINPUT.
        if (name.empty()) return;
        Input::Queue({.kind = e.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, .key = std::move(name),
                      .repeat = e.type == SDL_KEYDOWN && e.key.repeat != 0});
        return;
    }
    case SDL_TEXTINPUT:
        Input::Queue({.kind = Kind::Text, .text = e.text.text});
        return;
    default: return;
    }
}

void SdlInput::SetTextInputActive(bool active) {
    if (active) SDL_StartTextInput();
    else SDL_StopTextInput();
}

std::string SdlInput::GetClipboardText() {
    // SDL allocates this string for the caller, so it is copied before being released with
    // SDL_free.
    char* text = SDL_GetClipboardText();
    std::string s = text ? text : "";
    SDL_free(text);
    return s;
}

void SdlInput::SetClipboardText(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

} // namespace engine
