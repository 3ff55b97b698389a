/*
 * Keeps the joined toggles and switches the others off when one goes on. Queries and loops use
 * Toggles(), a fresh list without entries whose Ref gives no toggle, so listeners may change
 * toggles_ while a loop walks its copy. SetAllTogglesOff and EnsureValidState use the toggles' own
 * setters, which call back into the group.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (Toggle* t = r.Get()) out.push_back(t);
    return out;
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    // SetGroup and OnEnable can both register the same toggle; the search keeps it to one entry.
    if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return r.Get() == toggle || !r.IsValid(); });
}

bool ToggleGroup::AnyTogglesOn() const { return GetFirstActiveToggle() != nullptr; }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (Toggle* t : Toggles())
        if (t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    for (Toggle* t : Toggles()) {
        // Toggles already off are skipped, so their listeners hear nothing.
        if (t == toggle || !t->isOn()) continue;
        // Straight to the flag and the effect: going through the group again would keep it on.
        t->isOn_ = false;
        t->PlayEffect(t->toggleTransition == Toggle::ToggleTransition::None);
        if (sendCallback) t->onValueChanged.Invoke(false);
    }
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool old = allowSwitchOff;
    // Raised for the loop only: with it false, Toggle::Set would turn the last toggle straight
    // back on.
    allowSwitchOff = true;
    for (Toggle* t : Toggles()) {
        if (sendCallback) t->SetIsOn(false);
        else t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
    std::vector<Toggle*> all = Toggles();
    if (!allowSwitchOff && !AnyTogglesOn() && !all.empty()) {
        all.front()->SetIsOn(true);
        NotifyToggleOn(all.front());
    }
    std::vector<Toggle*> on = ActiveToggles();
    // The earliest joined wins: with A off and B and C on, B stays and C is switched off.
    if (on.size() > 1) NotifyToggleOn(GetFirstActiveToggle());
}

} // namespace engine
