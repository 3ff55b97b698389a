#pragma once
// Acelerator: a development aid that changes the app's time scale from the keyboard: key 1 → 1,
// 2 → 2, 4 → 4, 8 → 8, 0 → 20. Several keys in one frame apply in that order, the last winning.
// Scenes add it only in development builds (--dev).

#include "engine/core/Component.h"

namespace halden {

class Acelerator : public engine::Component {
public:
    Acelerator() = default;
    Acelerator(const Acelerator&) = default;
    const char* TypeName() const override { return "Acelerator"; }

protected:
    void Update() override;
};

} // namespace halden
