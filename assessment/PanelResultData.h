#pragma once
// PanelResultData: a result panel (the name of its screen object) and the scene that holds it.

#include <string>

namespace halden {

struct PanelResultData {
    std::string panelName;
    std::string sceneName;
};

} // namespace halden
