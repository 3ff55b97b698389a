#pragma once
// Result: the name of the result panel that the next scene is to open; it lives for the whole
// app run and is emptied when a matching panel opens.

#include <string>

namespace halden {

class Result {
public:
    Result() = delete;
    static std::string& PanelName();
    static void ResetPanelName() { PanelName().clear(); }
};

} // namespace halden
