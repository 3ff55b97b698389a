#pragma once
// The decision story with two response groups: the first request reveals the first group, the
// second and every later one the second, which ends with the open answers (see
// games/stories/ResponseReveal.h).

#include "games/stories/ResponseReveal.h"

namespace halden::lumo::decisiones1 {

class Manager : public ResponseReveal {
public:
    Manager() = default;
    Manager(const Manager&) = default;
    const char* TypeName() const override { return "lumo.decisiones1.Manager"; }

    Group elementosAparicion;
    Group elementosAparicion1;

protected:
    void RevealCurrent() override;

private:
    engine::Task Respuestas();
    engine::Task Respuestas1();
};

} // namespace halden::lumo::decisiones1
