#pragma once
// MenuHome: the home menu's start: the cover and help panels show on the first visit of each
// app run only.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace halden {

class MenuHome : public engine::Component {
public:
    MenuHome() = default;
    MenuHome(const MenuHome&) = default;
    const char* TypeName() const override { return "MenuHome"; }
    int ExecutionOrder() const override { return -50; }

    engine::Ref<engine::Object> portada;
    engine::Ref<engine::Object> ayuda;
    engine::Ref<engine::Object> panelTests;

    static MenuHome* Instance();

protected:
    void Awake() override;
    void Start() override;
};

} // namespace halden
