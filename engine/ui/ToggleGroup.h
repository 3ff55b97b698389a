#pragma once
// ToggleGroup: makes its toggles exclusive (see Toggle). With allowSwitchOff false (the default)
// one toggle stays on: tapping the one that is on does nothing, and when the group starts with
// none on, its first toggle is switched on.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    ToggleGroup() = default;
    ToggleGroup(const ToggleGroup&) = default;
    const char* TypeName() const override { return "ToggleGroup"; }

    bool allowSwitchOff = false;

    // The toggles that belong to it now (enabled and on active objects), in joining order.
    std::vector<Toggle*> Toggles() const;
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    // Switches every toggle off, notifying their listeners when `sendCallback`, even when
    // switching off is not allowed otherwise.
    void SetAllTogglesOff(bool sendCallback = true);
    // Switches the others off (notifying when `sendCallback`).
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    // One toggle on when switching off is not allowed; never more than one.
    void EnsureValidState();

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);

protected:
    void Start() override { EnsureValidState(); }

private:
    std::vector<Ref<Toggle>> toggles_;
};

} // namespace engine
