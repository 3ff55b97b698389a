#pragma once
// BtnManagerDuelo: the grief section's activity buttons. All show when it first runs; each
// finished activity hides the next button in their order (whichever activity it was), until
// none is left.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Object;
}

namespace halden {

class BtnManagerDuelo : public engine::Component {
public:
    BtnManagerDuelo() = default;
    BtnManagerDuelo(const BtnManagerDuelo&) = default;
    const char* TypeName() const override { return "BtnManagerDuelo"; }

    std::vector<engine::Ref<engine::Object>> buttonsActivate;

    void ActividadTerminada();
    // True once every button is hidden.
    bool AllDone() const { return pg >= int(buttonsActivate.size()); }

protected:
    void Start() override;

private:
    int pg = 0;
};

} // namespace halden
