/*
 * Plays a scripted exchange in two halves, each a coroutine that waits before every bubble. The
 * small option handlers only store an index, which MultipleAnswers() or MultipleAnswersUser() then
 * reads, so the index must be set before the call. Topic() ends by showing nextAnswer, which the
 * second half hides again.
 */
#include "chat/covid/RespuestasChatbotCovid.h"

#include "chat/ChatBubbles.h"
#include "engine/ui/Button.h"
#include "platform/content/Content.h"

namespace halden::Lumo::chatbot::Covid {

using namespace engine;
using platform::Content;

namespace {
// The control's own button, or else the buttons inside it (a choice of several answers).
void SetUsable(Object* o, bool usable) {
    if (!o) return;
    if (Button* b = o->GetComponent<Button>()) {
        b->interactable = usable;
        return;
    }
    for (Button* b : o->GetComponentsInChildren<Button>(true)) b->interactable = usable;
}
void Show(Object* o, bool shown) {
    if (o) o->SetActive(shown);
}
} // namespace

RespuestasChatbotCovid::RespuestasChatbotCovid()
    : respuesta1(Content::List("chat.recommendation.topic1")),
      respuesta2(Content::List("chat.recommendation.topic2")),
      respuesta3(Content::List("chat.recommendation.topic3")),
      TextoFinalLumo(Content::List("chat.recommendation.closing")),
      respuestaUser(Content::List("chat.recommendation.thanks")) {}

void RespuestasChatbotCovid::MultipleAnswers() {
    // 0 and 1 pick the first two topics; every other value falls to the third.
    StartTask(Topic(answerValue == 0 ? respuesta1 : answerValue == 1 ? respuesta2 : respuesta3));
}

// The lines are taken by value because the task lives on across its waits, when a caller's list
// might be gone.
Task RespuestasChatbotCovid::Topic(std::vector<std::string> lines) {
    SetUsable(RespuestaActual.Get(), false);
    Show(RespuestaUsuario.Get(), true);
    for (const std::string& line : lines) {
        co_await WaitForSeconds(kBubbleWait);
        ChatBubbles::Append(*this, burbuja.Get(), panelPadre.Get(), &line);
    }
    Show(RespuestaActual.Get(), false);
    Show(nextAnswer.Get(), true);
}

void RespuestasChatbotCovid::MultipleAnswersUser() {
    // An index outside the list, as with no thanks texts loaded, skips the bubble, but the closing
    // still runs.
    if (answerValueUser >= 0 && size_t(answerValueUser) < respuestaUser.size())
        ChatBubbles::Append(*this, burbujaUser.Get(), panelPadre.Get(), &respuestaUser[size_t(answerValueUser)]);
    Show(nextAnswer.Get(), false);
    Show(fianl.Get(), true);
    SetUsable(fianl.Get(), false);
    StartTask(Closing());
}

Task RespuestasChatbotCovid::Closing() {
    Show(RespuestaUsuario.Get(), true);
    // Loops over the member itself, so TextoFinalLumo must not change while the closing is
    // waiting.
    for (const std::string& line : TextoFinalLumo) {
        co_await WaitForSeconds(kBubbleWait);
        ChatBubbles::Append(*this, burbuja.Get(), panelPadre.Get(), &line);
    }
    // Three closing lines bring this about 6 s after the start; an empty list brings it without a
    // wait.
    SetUsable(fianl.Get(), true);
}

} // namespace halden::Lumo::chatbot::Covid
