#pragma once
// InputSimulator: scripted input for tests and the automation driver. Each call queues raw
// events exactly as the SDL backend would; they take effect in the next frame's input phase
// (a press and its release are handled in two frames, see InputSystem.h).
//
//   InputSimulator sim;
//   sim.PointerDown({540, 960});
//   h.Step();
//   sim.PointerUp();
//   h.Step();

#include "engine/core/Math.h"

#include <string>
#include <string_view>

namespace engine {

class InputSimulator {
public:
    void PointerDown(Vector2 screenPoint);
    void PointerMove(Vector2 screenPoint);
    // Releases where the pointer is (or at `screenPoint`).
    void PointerUp();
    void PointerUp(Vector2 screenPoint);
    // The pointer leaves the screen (what a lifted finger does after its release).
    void PointerLeave();
    void KeyDown(std::string_view name);
    void KeyUp(std::string_view name);
    // KeyDown then KeyUp.
    void KeyPress(std::string_view name);
    void Text(std::string_view utf8);
    void Scroll(Vector2 lines);

    Vector2 Position() const { return position_; }

private:
    Vector2 position_{};
};

} // namespace engine
