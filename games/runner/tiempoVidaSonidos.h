#pragma once
// tiempoVidaSonidos: on a sound object of the runner (an AudioSource that plays when shown); the
// object removes itself `tiempovidasonidos` seconds after it first runs.

#include "engine/core/Component.h"

namespace halden::runner {

class tiempoVidaSonidos : public engine::Component {
public:
    tiempoVidaSonidos() = default;
    tiempoVidaSonidos(const tiempoVidaSonidos&) = default;
    const char* TypeName() const override { return "tiempoVidaSonidos"; }

    float tiempovidasonidos = 1;

protected:
    void Start() override;
};

} // namespace halden::runner
