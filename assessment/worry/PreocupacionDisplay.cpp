/*
 * Shows one question of a list at a time and collects the typed answer. The buttons only move pg
 * and clear the input; Update then brings the texts and controls in line with pg. The buttons keep
 * pg between 0 and the last index, which Update relies on when it indexes the list.
 */
#include "assessment/worry/PreocupacionDisplay.h"

#include "engine/ui/Button.h"

namespace halden::lumo::preocupacion {

void PreocupacionDisplay::SetBackUsable(bool usable) {
    if (engine::Object* b = back.Get())
        if (auto* button = b->GetComponent<engine::Button>()) button->interactable = usable;
}

void PreocupacionDisplay::EmptyField() {
    if (engine::InputField* f = InputFielPregunta.Get()) f->SetText("");
}

void PreocupacionDisplay::Start() {
    if (!pregunta.empty())
        if (engine::Text* t = TextoPregunta.Get()) t->SetText(pregunta[0].pregunta.TextoPregunta);
    if (engine::Object* c = Continuar.Get()) c->SetActive(false);
    SetBackUsable(false);
}

void PreocupacionDisplay::Update() {
    if (pregunta.empty()) return;
    const bool last = pg >= int(pregunta.size()) - 1;
    if (!last) {
        if (pg == 0) {
            SetBackUsable(false);
        } else {
            SetBackUsable(true);
            if (engine::Object* c = Continuar.Get(); c && c->ActiveSelf()) c->SetActive(false);
            if (engine::Object* h = hecho.Get(); h && !h->ActiveSelf()) h->SetActive(true);
        }
    } else {
        if (engine::Object* c = Continuar.Get(); c && !c->ActiveSelf()) c->SetActive(true);
        if (engine::Object* h = hecho.Get(); h && h->ActiveSelf()) h->SetActive(false);
    }
    PreguntaSetings& p = pregunta[size_t(pg)].pregunta;
    if (engine::Text* t = TextoPregunta.Get(); t && t->text != p.TextoPregunta) t->SetText(p.TextoPregunta);
    if (engine::Text* n = numerador.Get(); n && n->text != p.number) n->SetText(p.number);
    if (engine::Text* r = Respuesta.Get()) p.textoREspuesta = r->text;
}

void PreocupacionDisplay::btnNext() {
    // An empty list gives -1 here, so the method returns; without the cast to int the unsigned
    // size would wrap around.
    if (pg >= int(pregunta.size()) - 1) return;
    // Cleared so that the next question does not open with the previous answer in its field.
    EmptyField();
    ++pg;
}

void PreocupacionDisplay::btnBack() {
    if (pg <= 0) return;
    EmptyField();
    --pg;
}

} // namespace halden::lumo::preocupacion
