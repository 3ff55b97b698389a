/*
 * Keeps an entry on a back button's event list that closes one open panel per press.
 * BackClosesPanels packs its arguments into a state shared by successive entries, and Push adds
 * the first entry. An entry that closes a panel pushes its successor; one that finds no panel open
 * runs leave and pushes nothing.
 */
#include "app/scenes/SceneBack.h"

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "shell/ButtonBack.h"

#include <memory>

namespace halden {

namespace {
struct BackState {
    engine::Ref<ButtonBack> back;
    std::vector<engine::Ref<engine::Object>> panels;
    std::function<void()> leave;
    std::function<void(engine::Object*)> closed;
};

void Push(const std::shared_ptr<BackState>& state) {
    ButtonBack* back = state->back.Get();
    if (!back) return;
    engine::Event<> entry;
    entry.AddListener([state] {
        // With panels {A, B, C} and only A and B shown, the first press hides B, the second hides
        // A and the third runs leave.
        for (auto it = state->panels.rbegin(); it != state->panels.rend(); ++it)
            if (engine::Object* p = it->Get(); p && p->ActiveSelf()) {
                p->SetActive(false);
                Push(state);
                if (state->closed) state->closed(p);  // the button took this entry off its stack
                return;
            }
        if (state->leave) state->leave();
    });
    // Moved, not copied: a copy of an event keeps only the listeners the scene was built with.
    back->eventsBack.emplace_back(std::move(entry));
}
} // namespace

void BackClosesPanels(ButtonBack* back, std::vector<engine::Object*> panels, std::function<void()> leave,
                      std::function<void(engine::Object*)> closed) {
    auto state = std::make_shared<BackState>();
    state->back = engine::Ref<ButtonBack>(back);
    for (engine::Object* p : panels) state->panels.emplace_back(p);
    state->leave = std::move(leave);
    state->closed = std::move(closed);
    Push(state);
}

} // namespace halden
