#pragma once
// Password: the couple challenge's lock of five sliders. Every frame it compares slider i with
// entry i of the combination; when all match, the manager's Ganaste shows the winning panel
// (also after the time ran out: a combination found late still counts as found).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <array>
#include <vector>

namespace engine {
class Slider;
}

namespace halden::lumo::PracticaPareja2 {

class Manager;

class Password : public engine::Component {
public:
    Password() = default;
    Password(const Password&) = default;
    const char* TypeName() const override { return "lumo.PracticaPareja2.Password"; }

    engine::Ref<Manager> manager;  // found when it first runs
    std::vector<engine::Ref<engine::Slider>> pass;
    // The solution, one value per slider (the clues of the challenge lead to it).
    std::array<int, 5> correctPass{2, 3, 1, 4, 5};

    // Every slider back to 1 and interactable.
    void Repetir();
    bool Matches() const;

protected:
    void Start() override;
    void Update() override;

private:
    void CheckPassword();
};

} // namespace halden::lumo::PracticaPareja2
