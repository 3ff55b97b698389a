#pragma once
// TemperatureSetter: puts the scene's thermometer into a fixed state (a value, a colour and a
// face), unless the screen's score keeper holds a score of 0.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <memory>

namespace engine {
class Sprite;
}

namespace halden {

class TemperatureSetter : public engine::Component {
public:
    TemperatureSetter() = default;
    TemperatureSetter(const TemperatureSetter&) = default;
    const char* TypeName() const override { return "TemperatureSetter"; }

    float value = 0;
    engine::Color color = engine::Color::White();
    std::shared_ptr<engine::Sprite> frog;

    void UpdateTemperature();
};

} // namespace halden
