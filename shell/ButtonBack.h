#pragma once
// ButtonBack: the on-screen back button with a stack of overriding back actions; the device's
// back key (Escape) returns to the scene left last instead. Both first close the top-most open
// panel of the scene, when one is open (BackClosable), and do nothing else then.
//
// Each time the button is enabled it attaches CheckAction to its button's click and never
// detaches it, so a button enabled k times pops up to k entries per click (kept as the scenes
// rely on it; a button enabled once pops one).

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <optional>
#include <vector>

namespace halden {

class ButtonBack : public engine::Component {
public:
    ButtonBack() = default;
    ButtonBack(const ButtonBack&) = default;
    const char* TypeName() const override { return "ButtonBack"; }

    // Last entry = top. An entry may be absent (nothing to run, still popped).
    std::vector<std::optional<engine::Event<>>> eventsBack;

    void OverrideEvents(const engine::Event<>& events);
    void ResetQueueEvents() { eventsBack.clear(); }
    void CheckAction();

protected:
    void OnEnable() override;
    void Update() override;
};

class ButtonBackOverrideEvents : public engine::Component {
public:
    ButtonBackOverrideEvents() = default;
    ButtonBackOverrideEvents(const ButtonBackOverrideEvents&) = default;
    const char* TypeName() const override { return "ButtonBackOverrideEvents"; }

    bool amIButton = false;
    bool resetRecordOnClick = false;
    engine::Event<> eventsOverride;
    engine::Ref<ButtonBack> buttonBack;

    // Pushes eventsOverride, but only when the scene bound at least one callback to it.
    void PushEvents();
    void ResetRecord();

protected:
    void Start() override;
};

} // namespace halden
