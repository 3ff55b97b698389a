#pragma once
// InputSystem: the engine service behind Input. At the start of every frame's input phase it
// turns the queued raw events into the frame's state (see Input.h for what it offers).
//
// One frame takes queued events in order until it meets a second change of the same thing: a
// pointer event after the pointer went down or up in this frame, or a key that already went down
// or up in this frame. The rest waits for the next frame, so a press and its release are seen in
// two frames, in order, and a press is handled at its own position.

#include "engine/core/Engine.h"
#include "engine/input/InputEvent.h"

#include <deque>
#include <set>
#include <string>
#include <vector>

namespace engine {

class InputSystem final : public EngineSystem {
public:
    InputSystem();
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The system of the running engine, or nullptr.
    static InputSystem* Current();

    int Order() const override { return -100; }  // before the event system
    void OnInput() override;
    void OnSceneUnloading() override;

    void Queue(InputEvent event) { queue_.push_back(std::move(event)); }
    size_t QueuedCount() const { return queue_.size(); }

    // ---- the frame's state ----
    bool pointerDown = false, pointerHeld = false, pointerUp = false;
    bool pointerPresent = false;
    Vector2 pointerPosition{};
    int touchCount = 0;
    Vector2 scrollDelta{};
    std::set<std::string> keysDown, keysHeld, keysUp;
    std::string inputString;
    std::vector<InputEvent> frameEvents;

private:
    void BeginFrame();
    // False when the event belongs to the next frame.
    bool Apply(const InputEvent& e, bool& pointerChanged, std::set<std::string>& keysChanged);

    std::deque<InputEvent> queue_;
    InputSystem* previous_ = nullptr;
};

} // namespace engine
