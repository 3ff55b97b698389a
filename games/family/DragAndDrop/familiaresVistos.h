#pragma once
// familiaresVistos: watches the relatives of the drop screen; once every one has been seen
// (also when there are none) the reflection panel shows.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <vector>

namespace PracticaFamilia::DragAndDrop {

class familiaresVistos : public engine::Component {
public:
    familiaresVistos() = default;
    familiaresVistos(const familiaresVistos&) = default;
    const char* TypeName() const override { return "familiaresVistos"; }

    std::vector<engine::Ref<engine::Object>> familiares;
    bool estado = false;
    engine::Ref<engine::Object> reflexion;

    void checkedFamiliar();

protected:
    void Update() override { checkedFamiliar(); }
};

} // namespace PracticaFamilia::DragAndDrop
