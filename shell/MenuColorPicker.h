#pragma once
// MenuColorPicker: on a section panel, gives the top menu's buttons the section's colour.
// When created it becomes the Parent of every picker below it in the element tree (at any
// depth); shown, it applies its colour (Orange and Blue their pictures, anything else purple;
// nothing without a top menu); hidden, its Parent applies its own colour again.

#include "shell/TopMenu.h"
#include "engine/core/Component.h"

namespace halden {

class MenuColorPicker : public engine::Component {
public:
    MenuColorPicker() = default;
    MenuColorPicker(const MenuColorPicker&) = default;
    const char* TypeName() const override { return "MenuColorPicker"; }

    MenuColor menuColor = MenuColor::Purple;
    engine::Ref<MenuColorPicker> Parent;

    void SetMenuColor();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace halden
