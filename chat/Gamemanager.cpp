/*
 * Runs a scripted chat one turn at a time: the pending answer becomes a bubble, the reply table
 * supplies the next bubble, and pg moves on to the next panel. The answer buttons must fill
 * textAnswer, and RespuestaAbierta where the fallback matters, before enviar() runs.
 */
#include "chat/Gamemanager.h"

#include "chat/ChatBubbles.h"
#include "chat/Textos.h"
#include "platform/text/TextUtil.h"

#include <algorithm>

namespace halden::Lumo::chatbot {

using namespace engine;

void Gamemanager::Start() {
    if (!textos) textos = engine::FindObjectOfType<Textos>();
    if (!respuestas.empty())
        if (Object* first = respuestas[0].Get()) first->SetActive(true);
}

void Gamemanager::enviar() {
    if (platform::TextUtil::IsNullOrWhiteSpace(textAnswer)) {
        textAnswer.clear();
        if (Object* a = aviso.Get()) a->SetActive(true);
        return;
    }
    if (Object* a = aviso.Get()) a->SetActive(false);
    if (textAnswer == Textos::EmojiAnswer()) ChatBubbles::Append(*this, RespuiestaEmoji.Get(), panelPadre.Get(), nullptr);
    else ChatBubbles::Append(*this, mensajeR.Get(), panelPadre.Get(), &textAnswer);
    if (!textos) textos = engine::FindObjectOfType<Textos>();
    const std::string reply = textos ? textos->busca(textAnswer, RespuestaAbierta) : std::string();
    ChatBubbles::Append(*this, mensajeA.Get(), panelPadre.Get(), &reply);
    // Emptied only after the lookup, which still needs the text; sending again without a new
    // answer then ends at the blank check.
    textAnswer.clear();
    nextPage();
}

void Gamemanager::nextPage() {
    if (respuestas.empty()) return;
    const int last = int(respuestas.size()) - 1;
    const int before = pg;
    pg = std::min(pg + 1, last);
    // With a single panel pg stays 0, and going on would index respuestas at -1.
    if (pg == before) return;  // the last step stays
    if (Object* now = respuestas[size_t(pg)].Get()) now->SetActive(true);
    if (Object* old = respuestas[size_t(pg - 1)].Get()) old->SetActive(false);
}

} // namespace halden::Lumo::chatbot
