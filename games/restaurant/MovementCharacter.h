#pragma once
// MovementCharacter: the waiter, who walks where the student taps. One per screen (Instance()).
//
// Every frame: a tap that is not on the user interface (a button, the game-over panel) sends
// the waiter's body to the tapped point of the plane z = 0, taking the distance in world units
// as seconds, at most one (a short walk at one unit a second, a long one in one second), and
// turns the waiter so that its up axis faces the point. A new tap replaces the walk under way.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Rigidbody2D;
class Object;
}

namespace halden {

class ClickableElement;

class MovementCharacter : public engine::Component {
public:
    MovementCharacter() = default;
    MovementCharacter(const MovementCharacter&) = default;
    const char* TypeName() const override { return "MovementCharacter"; }

    static MovementCharacter* Instance();

    engine::Ref<engine::Camera> cam;
    engine::Vector2 mousePos{};
    engine::Ref<engine::Rigidbody2D> rb2D;
    engine::Ref<engine::Object> detector;
    int mask = 0;
    engine::Ref<ClickableElement> lastClicked;
    engine::Vector3 velocity{};
    engine::Vector3 lastPost{};
    engine::Vector2 target{};

    // Sends the waiter to a world point (what a tap there does).
    void WalkTo(engine::Vector3 worldPoint);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};

} // namespace halden
