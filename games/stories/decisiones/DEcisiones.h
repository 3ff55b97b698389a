#pragma once
// DEcisiones: a story's text opens at its top: when it first runs, its scroll bar goes to 1.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Scrollbar;
}

namespace halden::lumo::decisiones {

class DEcisiones : public engine::Component {
public:
    DEcisiones() = default;
    DEcisiones(const DEcisiones&) = default;
    const char* TypeName() const override { return "lumo.decisiones.DEcisiones"; }

    engine::Ref<engine::Scrollbar> bar;

protected:
    void Start() override;
};

} // namespace halden::lumo::decisiones
