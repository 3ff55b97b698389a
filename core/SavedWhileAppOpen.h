#pragma once
// Flags that live for one app run.

namespace halden {

class SavedWhileAppOpen {
public:
    // True when the app starts; the home menu sets it to false, so the cover and help panels
    // appear once per run.
    static bool& ShowCoverPanels();
};

} // namespace halden
