#pragma once
// BackClosable: a panel that the device's back key (Escape) and the on-screen back arrows close
// before they leave the scene: a form, a code screen, a policy text, a name editor, a popup, an
// open menu.
//
// The top-most open panel is the one opened last among those open now (a popup opened over a
// form, a form's code screen inside it). Closing it invokes onClose when the scene bound
// something to it (a form that goes back to the choice it came from), and hides the panel
// otherwise. Only when no such panel is open does the back key return to the scene left last.
//
// The back key is handled once per frame, whichever component asks first (DeviceBackKey, or a
// ButtonBack in the scene).

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace halden {

class BackClosable : public engine::Component {
public:
    BackClosable() = default;
    BackClosable(const BackClosable&) = default;
    const char* TypeName() const override { return "BackClosable"; }

    engine::Event<> onClose;

    void Close();

    // Closes the top-most open panel; false when none is open.
    static bool CloseTopMost();
    // The device's back key: the top-most open panel, or else the scene left last. Does nothing
    // unless Escape went down in this frame, and runs at most once per frame.
    static void HandleBackKey();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t openedAt_ = 0;
};

// Handles the device's back key in a scene that has no back arrow.
class DeviceBackKey : public engine::Component {
public:
    DeviceBackKey() = default;
    DeviceBackKey(const DeviceBackKey&) = default;
    const char* TypeName() const override { return "DeviceBackKey"; }

protected:
    void Update() override { BackClosable::HandleBackKey(); }
};

} // namespace halden
