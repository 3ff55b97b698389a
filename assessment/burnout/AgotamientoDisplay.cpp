/*
 * Steps through the list with the index pg and keeps one optional value per entry in chosen_. A
 * tap is only held in btnValue and tapped_; inputNext commits it through checkQuestion, which
 * rebuilds the three sums. AsingQuestion then shows the new entry, and CheckControles ends the
 * series on reaching the last one. SendAnswers copies the sums as they stand, so it belongs after
 * the last commit. Iniciar clears choices and sums for another run.
 */
#include "assessment/burnout/AgotamientoDisplay.h"

#include "assessment/burnout/TestAnswers.h"
#include "assessment/burnout/TextBtn.h"
#include "engine/core/Object.h"
#include "engine/ui/Toggle.h"
#include "platform/content/Content.h"

namespace halden::Lumo::chatbot::Covid {

namespace {
void Show(const engine::Ref<engine::Object>& o, bool shown) {
    if (engine::Object* obj = o.Get()) obj->SetActive(shown);
}
} // namespace

AgotamientoDisplay::AgotamientoDisplay() : gracias(platform::Content::Text("burnout.thanks")) {
    AddMessage("inputNext", &AgotamientoDisplay::inputNext);
    AddMessage("inputBack", &AgotamientoDisplay::inputBack);
    AddMessage("SendAnswers", &AgotamientoDisplay::SendAnswers);
    AddMessage("Iniciar", &AgotamientoDisplay::Iniciar);
}

void AgotamientoDisplay::Start() {
    if (!testAnswers.Get()) testAnswers = engine::FindObjectOfType<TestAnswers>(true);
    // Keeps chosen_ parallel to pregunta, so that pg indexes both.
    if (chosen_.size() != pregunta.size()) chosen_.resize(pregunta.size());
    if (!pregunta.empty())
        if (engine::Text* t = TextoPregunta.Get()) t->SetText(pregunta[0].Agotamiento.TextoPregunta);
    AsingQuestion();
    Show(Continuar, false);
    CheckControles();
}

void AgotamientoDisplay::Update() {
    if (engine::Button* next = siguiente.Get()) {
        // A written entry needs no value. For the others a stored choice is as good as a fresh
        // tap, so a statement shown again can be passed without tapping.
        const bool written = pg < int(pregunta.size()) && pregunta[size_t(pg)].Agotamiento.TipoRespuesta == "escrita";
        next->interactable = !finished_ && (written || (pg < int(chosen_.size()) && chosen_[size_t(pg)].has_value()) || tapped_);
    }
}

// Nothing is stored yet: of several taps before the next step, the last one counts.
void AgotamientoDisplay::Choose(int value) {
    btnValue = value;
    tapped_ = true;
}

// With 16 entries, indices 0 to 14 are asked and arriving at 15 calls Fin. A list with one entry
// or none ends at once.
void AgotamientoDisplay::CheckControles() {
    if (pg >= int(pregunta.size()) - 1) Fin();
    else if (pg >= 1) Show(Continuar, false);
}

void AgotamientoDisplay::Fin() {
    finished_ = true;
    Show(PreguntasBtn, false);
    Show(PreguntasInput, false);
    Show(Continuar, true);
    if (engine::Text* t = TextoPregunta.Get()) t->SetText(gracias);
}

void AgotamientoDisplay::checkQuestion() {
    if (pg < 0 || pg >= int(pregunta.size())) return;
    const std::string& type = pregunta[size_t(pg)].Agotamiento.TipoRespuesta;
    if (type != "cinismo" && type != "agotamiento" && type != "eficacia") return;
    // Only a value chosen for this statement counts, and it replaces an earlier choice.
    if (chosen_.size() != pregunta.size()) chosen_.resize(pregunta.size());
    // Without a new tap the earlier choice stays as it was.
    if (tapped_) chosen_[size_t(pg)] = btnValue;
    Recount();
}

// The sums are rebuilt from zero rather than adjusted, so changing an answer from 4 to 2 lowers
// its factor by 2, and repeated calls give the same result.
void AgotamientoDisplay::Recount() {
    agotamiento = cinismo = eficacia = 0;
    for (size_t i = 0; i < pregunta.size() && i < chosen_.size(); ++i) {
        if (!chosen_[i]) continue;
        const std::string& type = pregunta[i].Agotamiento.TipoRespuesta;
        if (type == "cinismo") cinismo += *chosen_[i];
        else if (type == "agotamiento") agotamiento += *chosen_[i];
        else if (type == "eficacia") eficacia += *chosen_[i];
    }
}

void AgotamientoDisplay::inputNext() {
    if (finished_) return;
    // Must run before pg moves, because it stores the tap under the current index.
    checkQuestion();
    if (!InputFielPregunta.Get()) {
        ++pg;
        AsingQuestion();
    } else if (pg < int(pregunta.size()) - 1) {
        InputFielPregunta.Get()->SetText("");
        ++pg;
        AsingQuestion();
    } else {
        Fin();
    }
    // On the closing entry this replaces the text just set by AsingQuestion with the thanks,
    // within the same call.
    CheckControles();
}

void AgotamientoDisplay::AsingQuestion() {
    // Cleared on every change of statement, so a tap meant for the previous one is not stored for
    // this one.
    tapped_ = false;
    if (pg < 0 || pg >= int(pregunta.size())) return;
    PreguntaSetings& p = pregunta[size_t(pg)].Agotamiento;
    if (engine::Text* t = TextoPregunta.Get()) t->SetText(p.TextoPregunta);
    if (engine::Text* n = numerador.Get()) n->SetText(p.number);
    if (engine::Text* r = Respuesta.Get()) p.textoREspuesta = r->text;
    if (engine::ToggleGroup* g = valores.Get()) {
        const std::optional<int> value = pg < int(chosen_.size()) ? chosen_[size_t(pg)] : std::nullopt;
        // A statement without a choice needs all toggles off at once.
        g->allowSwitchOff = true;
        for (engine::Toggle* t : g->Toggles()) {
            auto* button = t->GetObject()->GetComponent<TextBtn>();
            // Restores the display without notifying listeners. With no choice the comparison
            // value is -1, which leaves every toggle off as long as no button carries -1.
            t->SetIsOnWithoutNotify(button && value.value_or(-1) == button->value);
        }
    }
    TipoPregunta();
}

// Going back commits nothing: a tap not yet confirmed with next is dropped by AsingQuestion.
void AgotamientoDisplay::inputBack() {
    if (pg <= 0) return;
    // The flag must be cleared before AsingQuestion runs, since TipoPregunta leaves the answer
    // controls hidden while it is set.
    if (finished_) {
        // Back from "Gracias" to the last statement asked.
        finished_ = false;
        Show(Continuar, false);
    }
    if (engine::InputField* f = InputFielPregunta.Get()) f->SetText("");
    --pg;
    AsingQuestion();
    CheckControles();
}

void AgotamientoDisplay::TipoPregunta() {
    if (finished_) return;
    const bool written = pg < int(pregunta.size()) && pregunta[size_t(pg)].Agotamiento.TipoRespuesta == "escrita";
    Show(PreguntasBtn, !written);
    Show(PreguntasInput, written);
}

// Only the sums are handed over; TestAnswers derives the grades from them itself.
void AgotamientoDisplay::SendAnswers() {
    if (TestAnswers* answers = testAnswers.Get()) {
        answers->agotamiento = agotamiento;
        answers->cinismo = cinismo;
        answers->eficacia = eficacia;
    }
}

void AgotamientoDisplay::Iniciar() {
    agotamiento = cinismo = eficacia = 0;
    pg = 0;
    finished_ = false;
    // Has to come before AsingQuestion, which reads chosen_ to set the toggles.
    chosen_.assign(pregunta.size(), std::nullopt);
    Show(Continuar, false);
    AsingQuestion();
    CheckControles();
}

} // namespace halden::Lumo::chatbot::Covid
