/*
 * Polls the sliders and reports a full match to the manager on every frame in which it holds, not
 * just once.
 */
#include "games/stories/PracticaPareja2/Password.h"

#include "engine/core/Object.h"
#include "engine/ui/Slider.h"
#include "games/stories/PracticaPareja2/Manager.h"

namespace halden::lumo::PracticaPareja2 {

using namespace engine;

void Password::Start() { manager = Ref<Manager>(FindObjectOfType<Manager>(true)); }

void Password::Update() { CheckPassword(); }

bool Password::Matches() const {
    // A list without exactly five sliders never matches.
    if (pass.size() != correctPass.size()) return false;
    for (size_t i = 0; i < pass.size(); ++i) {
        const Slider* s = pass[i].Get();
        // The comparison is exact: 2.4 does not pass for 2, and an empty slider entry fails the
        // whole match.
        if (!s || s->value() != float(correctPass[i])) return false;
    }
    return true;
}

void Password::CheckPassword() {
    if (!Matches()) return;
    if (Manager* m = manager.Get()) m->Ganaste();
}

void Password::Repetir() {
    for (const Ref<Slider>& s : pass)
        if (Slider* slider = s.Get()) {
            // With the default solution, all sliders at 1 fail on the first entry (2), so a reset
            // cannot win at once.
            slider->SetValue(1);
            slider->interactable = true;
        }
}

} // namespace halden::lumo::PracticaPareja2
