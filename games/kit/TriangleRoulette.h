#pragma once
// TriangleRoulette: the pointer of the activity roulette. Its trigger area touches the wheel;
// on the first physics step of that touch after the wheel has stopped, it shows one suggestion
// drawn at random from `activities` (whatever the angle), shows the panel two levels above the
// text and marks the wheel read, so each stop gives exactly one suggestion.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics2d/ITriggerHandler2D.h"

#include <string>
#include <vector>

namespace engine {
class Text;
}

namespace halden {

class Roulette;

class TriangleRoulette : public engine::Component, public engine::ITriggerHandler2D {
public:
    TriangleRoulette() = default;
    TriangleRoulette(const TriangleRoulette&) = default;
    const char* TypeName() const override { return "TriangleRoulette"; }

    engine::Ref<engine::Text> textActivity;
    engine::Ref<Roulette> roulette;
    // The 25 suggestions, read from the content by the screen.
    std::vector<std::string> activities;

    void OnTriggerEnter2D(engine::Collider2D* other) override { RandomizeActivity(); }
    void OnTriggerStay2D(engine::Collider2D* other) override { RandomizeActivity(); }

private:
    void RandomizeActivity();
};

} // namespace halden
