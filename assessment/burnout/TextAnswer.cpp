/*
 * Copies the input label's text into a Text found through the output object; if either is unset,
 * nothing happens.
 */
#include "assessment/burnout/TextAnswer.h"

namespace halden::Lumo::chatbot::Covid {

void TextAnswer::Respuesta() {
    engine::Text* in = textoEntrada.Get();
    engine::Object* out = textoSalida.Get();
    if (!in || !out) return;
    if (auto* t = out->GetComponentInChildren<engine::Text>(true)) t->SetText(in->text);
}

} // namespace halden::Lumo::chatbot::Covid
