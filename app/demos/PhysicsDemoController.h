#pragma once
// PhysicsDemoController: runs the physics demonstration. It drops a ball from a random place
// along the top every `interval` seconds (the first one at once), keeps the score of caught and
// missed balls in `score`, and plays `catchSound` on each catch.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <memory>
#include <random>

namespace engine {
class AudioSource;
class Sprite;
class Text;
} // namespace engine

namespace halden {

class PhysicsDemoController : public engine::Component {
public:
    PhysicsDemoController() = default;
    PhysicsDemoController(const PhysicsDemoController&) = default;
    const char* TypeName() const override { return "PhysicsDemoController"; }

    std::shared_ptr<engine::Sprite> ballSprite;
    engine::Color ballColor = engine::Color::White();
    engine::Ref<engine::Text> score;
    engine::Ref<engine::AudioSource> catchSound;
    float interval = 1.4f;
    float dropHeight = 4.2f;
    float halfWidth = 2.2f;
    float missBelow = -6;
    float ballRadius = 0.3f;

    int caught() const { return caught_; }
    int missed() const { return missed_; }

    // A ball reached the paddle's catch area.
    void Caught(engine::Object* ball);

protected:
    void Start() override;
    void Update() override;

private:
    void DropBall();
    void ShowScore();

    float untilNext_ = 0;
    int caught_ = 0;
    int missed_ = 0;
    int dropped_ = 0;
    std::minstd_rand random_{20240611};
};

} // namespace halden
