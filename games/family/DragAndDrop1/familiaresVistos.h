#pragma once
// familiaresVistos: watches the targets of the tap screen; once every target holds a card (also
// when there are none) the continue button can be pressed, and stays so.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Button;
}

namespace PracticaFamilia::DragAndDrop1 {

class familiaresVistos : public engine::Component {
public:
    familiaresVistos() = default;
    familiaresVistos(const familiaresVistos&) = default;
    const char* TypeName() const override { return "familiaresVistos"; }

    std::vector<engine::Ref<engine::Object>> familiares;
    bool estado = false;
    engine::Ref<engine::Button> continuar;

    void checkedFamiliar();

protected:
    void Update() override { checkedFamiliar(); }
};

} // namespace PracticaFamilia::DragAndDrop1
