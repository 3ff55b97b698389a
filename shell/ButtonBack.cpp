/*
 * Runs a stack of back actions behind an on-screen button. A click on another button pushes its
 * event through PushEvents and OverrideEvents; CheckAction then takes the newest entry off and
 * raises it, unless an open panel was closed instead. Update only polls the device's back key.
 */
#include "shell/ButtonBack.h"

#include "shell/BackClosable.h"
#include "shell/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"

namespace halden {

void ButtonBack::OnEnable() {
    if (auto* b = GetComponent<engine::Button>()) b->onClick.AddListener(this, &ButtonBack::CheckAction);
}

void ButtonBack::OverrideEvents(const engine::Event<>& events) { eventsBack.emplace_back(events); }

void ButtonBack::CheckAction() {
    // An open panel (a form, a popup) closes first, as with the device's back key.
    if (BackClosable::CloseTopMost()) return;
    if (eventsBack.empty()) {
        engine::Log("NO HAY MaS OPCIONES PARA IR ATRaS");
        return;
    }
    // The entry is moved out and popped before it runs, so a callback that pushes or clears
    // entries works on a stack that no longer holds it.
    std::optional<engine::Event<>> top = std::move(eventsBack.back());
    eventsBack.pop_back();
    if (top) top->Invoke();
}

void ButtonBack::Update() { BackClosable::HandleBackKey(); }

void ButtonBackOverrideEvents::Start() {
    if (!amIButton) return;
    if (auto* b = GetComponent<engine::Button>()) {
        b->onClick.AddListener(this, &ButtonBackOverrideEvents::PushEvents);
        if (resetRecordOnClick) b->onClick.AddListener(this, &ButtonBackOverrideEvents::ResetRecord);
    }
}

void ButtonBackOverrideEvents::PushEvents() {
    if (eventsOverride.PersistentListenerCount() == 0) return;
    if (ButtonBack* b = buttonBack.Get()) b->OverrideEvents(eventsOverride);
}

void ButtonBackOverrideEvents::ResetRecord() {
    if (ButtonBack* b = buttonBack.Get()) b->ResetQueueEvents();
}

} // namespace halden
