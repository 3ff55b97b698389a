/*
 * Locks the request button, lets the derived class pick a group, and unlocks the button when
 * Reveal ends. RespuestaSalida reads respuestasCont before Responder raises it; the other order
 * would skip the first group.
 */
#include "games/stories/ResponseReveal.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace halden {

using namespace engine;

void ResponseReveal::Start() {
    if (Object* o = respuestasAbiertas.Get()) o->SetActive(false);
}

void ResponseReveal::Responder() { ++respuestasCont; }

void ResponseReveal::RespuestaSalida() {
    SetButtonInteractable(false);
    RevealCurrent();
}

void ResponseReveal::SetButtonInteractable(bool on) {
    if (Object* o = btnResponder.Get())
        if (Button* b = o->GetComponent<Button>()) b->interactable = on;
}

// The group is taken by value, so the coroutine keeps its own list across the waits.
Task ResponseReveal::Reveal(Group group, bool lastGroup) {
    revealing_ = true;
    for (const Ref<Object>& e : group) {
        if (Object* o = e.Get()) o->SetActive(true);
        // The wait also follows the last element: three elements at 1 s keep the button locked for
        // 3 s.
        co_await WaitForSeconds(tiempoAparcion);
    }
    SetButtonInteractable(true);
    if (lastGroup) {
        if (Object* o = respuestasAbiertas.Get()) o->SetActive(true);
        if (Object* o = btnResponder.Get()) o->SetActive(false);
    }
    revealing_ = false;
}

} // namespace halden
