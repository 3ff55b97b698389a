#pragma once
// ResponseReveal: what both decision-story managers share. The student asks for the possible
// responses to a situation; each request reveals the next group of responses one by one, and
// after the last group the open answers show and the request button goes.
//
//   request   group revealed                 afterwards
//   1         first                          button interactable again
//   2         second                         ... (last group of two: open answers, button hidden)
//   3, 4 ...  the last group again           open answers, button hidden
//
// While a group is being revealed the button is not interactable, so a second request cannot
// start another group. Revealed elements stay shown. A reveal goes on while the story is hidden
// (the student left it with the back key), so its button is never left locked.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Object;
}

namespace halden {

class ResponseReveal : public engine::Component {
public:
    ResponseReveal() = default;
    ResponseReveal(const ResponseReveal&) = default;

    float tiempoAparcion = 1;  // seconds after each revealed element
    int respuestasCont = 0;    // which group comes next
    engine::Ref<engine::Object> btnResponder;
    engine::Ref<engine::Object> respuestasAbiertas;

    // Moves on to the next group.
    void Responder();
    // Reveals the group chosen by respuestasCont.
    void RespuestaSalida();
    bool Revealing() const { return revealing_; }

protected:
    using Group = std::vector<engine::Ref<engine::Object>>;
    void Start() override;
    // Starts the timed reveal of the group for `respuestasCont`.
    virtual void RevealCurrent() = 0;
    // Shows each element of `group`, waiting tiempoAparcion after each; then the button is
    // interactable again and, after the variant's last group, the open answers show and the
    // button hides.
    engine::Task Reveal(Group group, bool lastGroup);
    void SetButtonInteractable(bool on);

private:
    bool revealing_ = false;
};

} // namespace halden
