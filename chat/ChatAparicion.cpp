/*
 * Runs a timed reveal: the buttons are locked at once, then a task shows the elements one by one
 * and finally swaps the current answer for the next.
 */
#include "chat/ChatAparicion.h"

#include "engine/ui/Button.h"

namespace halden {

using namespace engine;

void ChatAparicion::DisplayChat() {
    Desactivarbotones();
    StartTask(Reveal());
}

void ChatAparicion::Desactivarbotones() {
    for (auto& b : Botones)
        if (Object* o = b.Get())
            if (Button* button = o->GetComponent<Button>()) button->interactable = false;
}

Task ChatAparicion::Reveal() {
    for (auto& element : elementosAparicion) {
        if (Object* o = element.Get()) o->SetActive(true);
        co_await WaitForSeconds(tiempoAparcion);
    }
    if (Object* next = siguienteRespuesta.Get()) next->SetActive(true);
    // Hidden last, since hiding an object that holds this component would end the task.
    if (Object* current = RespuestaActual.Get()) current->SetActive(false);
}

} // namespace halden
