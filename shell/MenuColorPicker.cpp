#include "shell/MenuColorPicker.h"

#include "engine/core/Object.h"

namespace halden {

void MenuColorPicker::Awake() {
    // Pickers below this one, hidden ones too: they may be created (woken) later than this.
    for (MenuColorPicker* p : GetObject()->GetComponentsInChildren<MenuColorPicker>(true))
        if (p != this) p->Parent = this;
}

void MenuColorPicker::SetMenuColor() {
    TopMenu* menu = TopMenu::Instance();
    if (!menu) return;
    switch (menuColor) {
    case MenuColor::Orange: menu->SwapBtnsOrange(); break;
    case MenuColor::Blue: menu->SwapBtnsBlue(); break;
    default: menu->SwapBtnsPurple(); break;
    }
}

void MenuColorPicker::OnEnable() { SetMenuColor(); }

void MenuColorPicker::OnDisable() {
    if (MenuColorPicker* p = Parent.Get()) p->SetMenuColor();
}

} // namespace halden
