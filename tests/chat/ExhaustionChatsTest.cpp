// The exhaustion section's chats: the recommendation chat's timed bubbles and locks, the keyword
// chat's replies, the section's headers and its lock on the recommendation chat.

#include "chat/covid/Gamemanager.h"
#include "chat/covid/ManagerUI.h"
#include "chat/covid/RespuestasChatbotCovid.h"
#include "chat/covid/TextButton.h"
#include "chat/covid/Textos.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "tests/chat/ChatFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace halden {
namespace {

using namespace Lumo::chatbot::Covid;
using engine::Object;

// Builds the smallest scene the recommendation chat can run in: a list that receives bubbles, one
// template per speaker, and the three answer controls whose visibility and locks the tests watch.
// The raw pointers belong to the scene that the harness loads for each test.
class RecommendationChat : public testing::ChatFixture {
protected:
    void SetUp() override {
        harness.Load([&](engine::Scene&) {
            Object* canvas = Object::CreateUI("Canvas");
            chat = canvas->AddComponent<RespuestasChatbotCovid>();
            list = Object::CreateUI("List", canvas);
            chat->panelPadre = list;
            chat->burbuja = Template("Lumo", canvas);
            chat->burbujaUser = Template("Student", canvas);
            chat->RespuestaUsuario = Object::CreateUI("Typing", canvas);
            chat->RespuestaUsuario->SetActive(false);
            topics = Object::CreateUI("Topics", canvas)->AddComponent<engine::Button>();
            // The chat is given the button's object, while the fixture keeps the button component,
            // so the tests can check both the lock and the visibility of the same control.
            chat->RespuestaActual = topics->GetObject();
            thanks = Object::CreateUI("Thanks", canvas);
            // The thanks and the closing button start hidden, so finding them shown later proves
            // that the chat revealed them.
            thanks->SetActive(false);
            chat->nextAnswer = thanks;
            closing = Object::CreateUI("End", canvas)->AddComponent<engine::Button>();
            closing->GetObject()->SetActive(false);
            chat->fianl = closing->GetObject();
        });
        harness.Step();
    }
    size_t Count() const { return list->Children().size(); }

    RespuestasChatbotCovid* chat = nullptr;
    Object* list = nullptr;
    engine::Button* topics = nullptr;
    Object* thanks = nullptr;
    engine::Button* closing = nullptr;
};

// Choosing a topic only picks the lines; MultipleAnswers starts the timed run. Bubble n is due 2n
// seconds after that, so the checks fall at the odd seconds, halfway between two bubbles, where a
// frame more or less cannot change the count. For the first topic the five bubbles come at 2, 4,
// 6, 8 and 10 s and are counted at 3, 5, 7, 9 and 11 s.
TEST_F(RecommendationChat, EachTopicShowsItsBubblesTwoSecondsApartThenOffersTheThanks) {
    struct Case { void (*choose)(RespuestasChatbotCovid*); size_t lines; std::string first; };
    const Case cases[] = {
        {[](RespuestasChatbotCovid* r) { r->Respuesta1Responder(); }, 5, "La primera recomendación es hacer un horario"},
        {[](RespuestasChatbotCovid* r) { r->Respuesta2Responder(); }, 8, " Es importante dormir y comer bien"},
        {[](RespuestasChatbotCovid* r) { r->Respuesta3Responder(); }, 6, "Recuerda priorizar y no exigirte más allá de tus capacidades."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        // One scene serves all three topics, so the list is emptied and the controls are put back
        // to their opening state; leftover bubbles would spoil the counts, which start from zero.
        for (Object* b : list->Children()) Object::Destroy(b);
        topics->interactable = true;
        topics->GetObject()->SetActive(true);
        thanks->SetActive(false);
        harness.Step();
        c.choose(chat);
        chat->MultipleAnswers();
        // The lock and the typing sign are checked before any frame runs, so both have to be set
        // by the call itself. Otherwise a second tap could start another run next to the first.
        EXPECT_FALSE(topics->interactable);
        EXPECT_TRUE(chat->RespuestaUsuario->ActiveSelf());
        harness.RunFor(1.0f, 0.05f);
        EXPECT_EQ(Count(), 0u);
        for (size_t n = 1; n <= c.lines; ++n) {
            harness.RunFor(2.0f, 0.05f);  // the middle of the n-th interval's end
            EXPECT_EQ(Count(), n) << "at " << 1 + 2 * n << " s";
        }
        EXPECT_EQ(Bubbles(list).front(), "Lumo: " + c.first);
        // The last sample comes one second after the last bubble, so the swap from topics to
        // thanks must happen within that second.
        EXPECT_TRUE(thanks->ActiveSelf()) << "the thanks are offered after the last line";
        EXPECT_FALSE(topics->GetObject()->ActiveSelf());
    }
}

TEST_F(RecommendationChat, TheThanksAreAnsweredByTheClosingAndTheEndIsUsableSixSecondsLater) {
    chat->Respuesta2Responder();
    chat->MultipleAnswers();
    // The second topic has eight lines, so its last bubble is due at 16 s and the thanks are on
    // screen by 16.5 s.
    harness.RunFor(16.5f, 0.05f);
    ASSERT_TRUE(thanks->ActiveSelf());
    chat->RespuestaUserr1();
    chat->MultipleAnswersUser();
    // The student's own bubble appears at once, with no frame run after the call; only the chat's
    // replies are timed.
    EXPECT_EQ(Bubbles(list).back(), "Student: No lo había pensado, gracias.");
    EXPECT_FALSE(thanks->ActiveSelf());
    EXPECT_TRUE(closing->GetObject()->ActiveSelf());
    // The closing button is already visible here but locked, so the two states are checked
    // separately.
    EXPECT_FALSE(closing->interactable);
    harness.RunFor(5.9f, 0.05f);
    EXPECT_FALSE(closing->interactable);
    // Eight topic lines, one bubble of the student and two of the three closing lines make 11. The
    // closing lines follow at 2, 4 and 6 s, so at 5.9 s the third is still missing and the button
    // is still locked; 0.2 s later both have changed.
    EXPECT_EQ(Count(), 8u + 1 + 2);
    harness.RunFor(0.2f, 0.05f);
    EXPECT_TRUE(closing->interactable);
    const auto bubbles = Bubbles(list);
    EXPECT_EQ(std::vector<std::string>(bubbles.end() - 3, bubbles.end()),
              (std::vector<std::string>{"Lumo: Te quiero dar una última recomendación.",
                                        "Lumo: No olvides que muchas de estas cosas podemos manejarlas",
                                        "Lumo: pero siempre puedes acudir a un psicoterapeuta para recibir ayuda."}));
}

TEST_F(RecommendationChat, AnyOtherTopicValueGetsTheThirdTopicAndTheFirstThanksIsTheDefault) {
    // No topic method sets 7, so it stands for a value outside the three choices. Six bubbles
    // after 12.5 s match the third topic, whose last line is due at 12 s.
    chat->answerValue = 7;
    chat->MultipleAnswers();
    harness.RunFor(12.5f, 0.05f);
    EXPECT_EQ(Count(), 6u);
    // None of the thanks methods was called first, so this sends the text the chat falls back on.
    chat->MultipleAnswersUser();
    EXPECT_EQ(Bubbles(list).back(), "Student: Gracias por esa recomendación.");
}

// Each answer is drawn 60 times and the set of replies seen must equal the expected set, which
// catches a missing reply as well as a foreign one. The fixed seed makes the draws repeatable.
// Punctuation is part of a key: "SI." finds its reply, while "si" has no key and gets the
// fallback.
TEST(KeywordChat, AnswersAreLookedUpInLowerCaseWithOneFixedFallback) {
    Textos textos;
    const std::string fallback = "Gracias! La usaré para ver si me funciona. ";
    struct Case { std::string answer; std::set<std::string> replies; };
    const Case cases[] = {
        {"Hola", {"¿Qué tipos de estímulos son los que más te llaman la atención?"}},
        {"Que me recomiendas ?", {"Intenta hacer pausas en el día y no hacer las actividades que te estresan durante un tiempo prolongado. Es muy importante que intentes descansar y dormir lo más posible. Si puedes, podrías intentar tomarte unas vacaciones o las próximas que tengas disfrútalas y desconéctate."}},
        {"gracias", {fallback}},
        {"SI.", {"Genial! Por ejemplo, podrías hablar con tu familia/pareja/amigos/compañeros de trabajo o estudio al respecto. Y recuerda que siempre podrás acudir a un terapeuta para que te ayude."}},
        {"si", {fallback}},
        {"No.", {"¿se te ocurre otra forma de trabajarlo?"}},
        {"Bien", {"Bueno", "Bien, eres hombre?", "Bien, eres mujer?"}},
        {"TRISTE", {"D:", "con que te puedo ayudar?"}},
        {"Mayor de 35 años", {"Genial,¿Con qué género te identificas?", "¿Con qué género te identificas? "}},
    };
    platform::Random::Seed(3);
    for (const Case& c : cases) {
        std::set<std::string> seen;
        for (int draw = 0; draw < 60; ++draw) seen.insert(textos.busca(c.answer));
        EXPECT_EQ(seen, c.replies) << c.answer;
    }
}

class KeywordConversation : public testing::ChatFixture {};

// Sending takes two steps: a TextButton first hands its text to the chat, then enviar turns it
// into a student bubble, adds the reply and moves on to the next panel. Only the typed answer may
// end up in the student's LoQueTeMueve, not the "Hola" from the button.
TEST_F(KeywordConversation, AnswersAreBubbledAndRepliedAndTheTypedAnswerIsWhatMovesTheStudent) {
    UserPtr u = SignedIn();
    Gamemanager* chat = nullptr;
    Object* list = nullptr;
    TextButton *hello = nullptr, *sender = nullptr;
    harness.Load([&](engine::Scene&) {
        Object* canvas = Object::CreateUI("Canvas");
        canvas->AddComponent<Textos>();
        chat = canvas->AddComponent<Gamemanager>();
        list = Object::CreateUI("List", canvas);
        chat->panelPadre = list;
        chat->mensajeR = Template("Student", canvas);
        chat->mensajeA = Template("Lumo", canvas);
        for (int i = 0; i < 2; ++i) {
            Object* panel = Object::CreateUI("Panel" + std::to_string(i), canvas);
            // The panels start hidden, so the first one being shown after the opening frames is
            // the chat's own doing.
            panel->SetActive(false);
            chat->respuestas.emplace_back(panel);
        }
        hello = Object::CreateUI("Hola", chat->respuestas[0].Get())->AddComponent<TextButton>();
        sender = Object::CreateUI("Send", chat->respuestas[1].Get())->AddComponent<TextButton>();
        sender->inputField = Object::CreateUI("Field", chat->respuestas[1].Get())->AddComponent<engine::InputField>();
    });
    harness.Step(2);
    EXPECT_TRUE(chat->respuestas[0]->ActiveSelf());
    hello->setText("Hola");
    chat->enviar();
    harness.Step();
    EXPECT_TRUE(chat->respuestas[1]->ActiveSelf());
    EXPECT_FALSE(chat->respuestas[0]->ActiveSelf());
    // The first exchange left two bubbles, so a count that is still two shows that the blank text
    // added neither a student bubble nor a reply.
    sender->inputField->SetText("");
    sender->TextSend();
    chat->enviar();
    EXPECT_EQ(list->Children().size(), 2u) << "a blank answer is not sent";
    sender->inputField->SetText("Caminar en la mañana");
    sender->TextSend();
    chat->enviar();
    EXPECT_EQ(Bubbles(list), (std::vector<std::string>{"Student: Hola", "Lumo: ¿Qué tipos de estímulos son los que más te llaman la atención?",
                                                      "Student: Caminar en la mañana", "Lumo: Gracias! La usaré para ver si me funciona. "}));
    // There are two panels, and the second answer was given on the second of them, so there is
    // nowhere further to go.
    EXPECT_TRUE(chat->respuestas[1]->ActiveSelf()) << "the last panel stays";
    // The cloud write completes some frames after the answer, so the value is waited for and not
    // read straight away.
    EXPECT_TRUE(PumpUntil([&] { return CloudValue("game_users/" + u->userId + "/LoQueTeMueve") == "Caminar en la mañana"; }));
}

TEST(ManagerUI, TheHeaderFollowsTheActivityAndTheRecommendationChatWaitsForTheTest) {
    engine::testing::Harness h;
    lumo::Covid::ManagerUI* section = nullptr;
    engine::Text* header = nullptr;
    engine::Button* whatNow = nullptr;
    h.Load([&](engine::Scene&) {
        Object* canvas = Object::CreateUI("Canvas");
        section = canvas->AddComponent<lumo::Covid::ManagerUI>();
        header = Object::CreateUI("Header", canvas)->AddComponent<engine::Text>();
        whatNow = Object::CreateUI("YAhoraQue", canvas)->AddComponent<engine::Button>();
        section->TituloHeader = header;
        section->btnYAhoraQue = whatNow->GetObject();
    });
    h.Step();
    EXPECT_FALSE(whatNow->interactable);
    // Each pair holds a member function and the header it must set. General comes last, so its
    // text has to replace a section's title and cannot merely be what was there at the start.
    const std::pair<void (lumo::Covid::ManagerUI::*)(), const char*> headers[] = {
        {&lumo::Covid::ManagerUI::TestAgotamiento, "Test de agotamiento"},
        {&lumo::Covid::ManagerUI::AhoraQue, "Y ahora ¿qué hago?"},
        {&lumo::Covid::ManagerUI::Organizandome, "Organizándome"},
        {&lumo::Covid::ManagerUI::General, "Agotamiento"},
    };
    for (auto [op, text] : headers) {
        (section->*op)();
        EXPECT_EQ(header->text, text);
    }
    // Walking through all four headers must not open the recommendation chat; of the calls made
    // here, only EndTest unlocks its button.
    EXPECT_FALSE(whatNow->interactable);
    section->EndTest();
    EXPECT_TRUE(whatNow->interactable);
}

} // namespace
} // namespace halden
