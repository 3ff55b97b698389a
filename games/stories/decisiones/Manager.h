#pragma once
// The decision story with three response groups: the first request reveals the first group,
// the second the second, and the third and every later one the third, which ends with the
// open answers (see games/stories/ResponseReveal.h).

#include "games/stories/ResponseReveal.h"

namespace halden::lumo::decisiones {

class Manager : public ResponseReveal {
public:
    Manager() = default;
    Manager(const Manager&) = default;
    const char* TypeName() const override { return "lumo.decisiones.Manager"; }

    Group elementosAparicion;
    Group elementosAparicion1;
    Group elementosAparicion2;

protected:
    void RevealCurrent() override;

private:
    engine::Task Respuestas();
    engine::Task Respuestas1();
    engine::Task Respuestas2();
};

} // namespace halden::lumo::decisiones
