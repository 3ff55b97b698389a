#pragma once
// TipsToDoMenu: the tips menu's way back to the questionnaires panel of the home menu.

#include "engine/core/Component.h"

namespace halden {

class TipsToDoMenu : public engine::Component {
public:
    TipsToDoMenu() = default;
    TipsToDoMenu(const TipsToDoMenu&) = default;
    const char* TypeName() const override { return "TipsToDoMenu"; }

    void LoadSceneAndEnableTestsPanel();
};

} // namespace halden
