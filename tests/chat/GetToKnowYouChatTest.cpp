// The get-to-know-you chat: the reply look-up, a whole conversation with the answers landing in
// the student's profile, on the device and in the cloud, the same conversation without a student,
// and the staged reveal of chat elements.

#include "chat/ChatAparicion.h"
#include "chat/ChatSignIn.h"
#include "chat/Gamemanager.h"
#include "chat/TextButton.h"
#include "chat/Textos.h"
#include "core/KeyStorage.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "tests/chat/ChatFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace halden {
namespace {

using namespace Lumo::chatbot;
using engine::Object;

// A key with several replies has one of them drawn at random, so these sets list every wording the
// chat may use, and a test checks that a bubble is among them.
const std::set<std::string> kAge = {"¿En qué rango de edad te encuentras?", "¿Cuántos años tienes?"};
const std::set<std::string> kGender = {"WOW, ¿con qué género te identificas?", "¿Con qué género te identificas?"};
const std::set<std::string> kOccupation = {"Yo soy un robot, ¿A qué te dedicas?", "Genial, ¿A qué te dedicas?"};
const std::string kValuesModel = "KITO me contó que existe un modelo de ordenación de los valores creado por Schwartz.";
const std::string kWhichValue = "A mi me gusta mucho esa teoría y cuéntame ¿con cuál de los valores te identificas más?";
const std::string kImagined = "Es difícil escoger solo uno. Poseemos un poco de cada uno, con el tiempo y por lo que vamos aprendiendo nos identificamos en mayor medida con algunos. ¿Te lo habías imaginado?";
const std::string kBalance = "Todos estos valores son importantes, pero tienen sus extremos y hay que trabajar porque estén en equilibrio.";
const std::string kMotivation = "¿Qué te motiva?";
const std::string kNickname = "¿Cómo te dicen tus amigos?";
// The final blank belongs to the key. Trimming it would turn the emoji into an unknown answer.
const std::string kEmoji = "ヾ(＾∇＾) ";

class GetToKnowYouChat : public testing::ChatFixture {};

// The second argument of busca matters only when the answer has no key: 0 gives the nickname
// question and 1 the greeting that names the student. "MUCHO GUSTO" with 1 still gets an age
// question because its key wins, and an empty answer is treated as an unknown one.
TEST_F(GetToKnowYouChat, AnswersAreLookedUpInLowerCaseAndOthersGetTheChosenFallback) {
    Textos textos;
    auto user = GameUser::Create();
    // The greeting takes the nickname from the current student, so one has to be set for the "Lu"
    // row to read "te llamaré Lu".
    user->Apodo = "Lu";
    CurrentUserData::SetCurrentUser(user);
    struct Case { std::string answer; int fallback; std::set<std::string> replies; };
    const Case cases[] = {
        {"¡Hola!", 0, kAge},
        {"MUCHO GUSTO", 1, kAge},
        {kEmoji, 0, kAge},
        {"ヾ(＾∇＾)", 0, {kNickname}},  // without its final blank it is not the emoji answer
        {"De 18 a 25 años", 0, kGender},
        {"No quiero decirlo", 0, {"Entiendo, ¿con qué género te identificas?", "¿Con qué género te identificas?"}},
        {"No binarie", 0, kOccupation},
        {"Trabajo", 0, {kValuesModel}},  // a typed motivation that is a key gets the key's reply
        {"Suena Chévere", 0, {kWhichValue}},
        {"AUTODIRECCIÓN", 0, {kImagined}},  // accented capitals lower-case too
        {"SÍ", 0, {kBalance}},
        {"Interesante", 0, {kMotivation}},
        {"bailar", 0, {kNickname}},
        {"Lu", 1, {"Wow me gusta, entonces te llamaré Lu"}},
        {"", 0, {kNickname}},
    };
    for (const Case& c : cases) {
        std::set<std::string> seen;
        // Forty draws make it practically certain that both wordings of a two-reply key turn up,
        // so comparing whole sets is reliable.
        for (int draw = 0; draw < 40; ++draw) seen.insert(textos.busca(c.answer, c.fallback));
        EXPECT_EQ(seen, c.replies) << "'" << c.answer << "' draws every reply of its key and nothing else";
    }
}

// The chat's scene: one panel per step, the answers on buttons (or a field with a sender).
class Conversation : public testing::ChatFixture {
protected:
    struct Step {
        std::string label;  // the button's label, empty for a text field
        TypeData type = TypeData::Spam;
    };

    // Builds ten panels, one per step. Steps 0 to 7 answer with a labelled button, and steps 8 and
    // 9, whose label is empty, with a text field. The order matters because the tests address
    // steps by index and the chat shows the panels in the order they are added.
    void Build() {
        const std::vector<Step> steps = {
            {"¡Hola!"}, {"De 18 a 25 años", TypeData::Age}, {"No binarie", TypeData::Gener},
            {"Estudio en la Halden", TypeData::Occupation}, {"Suena chévere"}, {"Benevolencia", TypeData::valores},
            {"Sí"}, {"Interesante"}, {""}, {""},
        };
        harness.Load([&](engine::Scene&) {
            Object* canvas = Object::CreateUI("Canvas");
            canvas->AddComponent<Textos>();
            chat = canvas->AddComponent<Gamemanager>();
            list = Object::CreateUI("List", canvas);
            chat->panelPadre = list;
            chat->mensajeR = Template("Student", canvas);
            chat->mensajeA = Template("Lumo", canvas);
            chat->RespuiestaEmoji = Template("Emoji", canvas);
            chat->aviso = Object::CreateUI("Aviso", canvas);
            chat->aviso->SetActive(false);
            for (size_t i = 0; i < steps.size(); ++i) {
                Object* panel = Object::CreateUI("Panel" + std::to_string(i), canvas);
                panel->SetActive(false);
                chat->respuestas.emplace_back(panel);
                auto* button = Object::CreateUI("Send", panel)->AddComponent<TextButton>();
                // The type decides which field of the student's profile the answer fills; steps
                // left at Spam, such as the greeting, fill none.
                button->dataType = steps[i].type;
                if (steps[i].label.empty()) {
                    button->inputField = Object::CreateUI("Field", panel)->AddComponent<engine::InputField>();
                } else {
                    auto* label = Object::CreateUI("Label", button->GetObject())->AddComponent<engine::Text>();
                    label->text = steps[i].label;
                    button->inputText = label;
                }
                buttons.push_back(button);
            }
        });
        // The opening frames let the chat start and show its first panel before a test looks at
        // it.
        harness.Step(2);
    }
    // What a tap of the step's button does (journeys tap the real screen).
    void Answer(size_t step, const std::string& typed = "") {
        // Follows the order a tap relies on: the button passes its text to the chat first and
        // enviar sends it afterwards. Calling enviar earlier would send whatever text the chat
        // held before.
        TextButton* b = buttons[step];
        if (b->inputField) {
            b->inputField->SetText(typed);
            // Both last steps are text fields, but step 9 is the nickname and goes to Apodo, while
            // step 8 fills LoQueTeMueve.
            if (step == 9) b->TextSendApodo();
            else b->TextSend();
        } else {
            b->setText(b->SentText());
        }
        chat->enviar();
        harness.Step();
    }
    // Straight to a step, as if the ones before were answered.
    void GoTo(int step) {
        // nextPage moves one step on, so the page is set one short: GoTo(8) sets 7 and lands on 8
        // with the panels switched by the chat's own code. No bubbles are added for the skipped
        // steps.
        chat->pg = step - 1;
        chat->nextPage();
        harness.Step();
    }
    std::vector<bool> PanelsShown() const {
        std::vector<bool> shown;
        for (auto& p : chat->respuestas) shown.push_back(p->ActiveSelf());
        return shown;
    }

    Gamemanager* chat = nullptr;
    Object* list = nullptr;
    std::vector<TextButton*> buttons;
};

// Runs all ten steps with a signed-in student and then checks three places for the same answers:
// the student in memory, the copy stored on the device and the cloud record.
TEST_F(Conversation, EachAnswerBecomesTheStudentsBubbleThenTheReplyAndTheNextStepsPanel) {
    UserPtr u = SignedIn();
    const int loginsBefore = CurrentUserData::CurrentGameUser()->logins;
    Build();
    EXPECT_EQ(PanelsShown(), (std::vector<bool>{true, false, false, false, false, false, false, false, false, false}));
    for (size_t step = 0; step < 8; ++step) Answer(step);
    Answer(8, "bailar salsa");
    Answer(9, "Lu");

    const auto bubbles = Bubbles(list);
    // Ten answers with one reply each make 20 bubbles. Step s puts the student's bubble at 2s and
    // the reply at 2s + 1, so step 8 is found at 16 and 17.
    ASSERT_EQ(bubbles.size(), 20u);
    EXPECT_EQ(bubbles[0], "Student: ¡Hola!");
    // The first six characters are the "Lumo: " prefix that Bubbles adds, and the sets hold the
    // bare reply.
    EXPECT_TRUE(kAge.contains(bubbles[1].substr(6))) << bubbles[1];
    EXPECT_EQ(bubbles[4], "Student: No binarie");
    EXPECT_TRUE(kOccupation.contains(bubbles[5].substr(6))) << bubbles[5];
    EXPECT_EQ(bubbles[7], "Lumo: " + kValuesModel);
    EXPECT_EQ(bubbles[15], "Lumo: " + kMotivation);
    EXPECT_EQ(bubbles[16], "Student: bailar salsa");
    EXPECT_EQ(bubbles[17], "Lumo: " + kNickname);
    EXPECT_EQ(bubbles[18], "Student: Lu");
    EXPECT_EQ(bubbles[19], "Lumo: Wow me gusta, entonces te llamaré Lu");
    EXPECT_EQ(chat->pg, 9);
    EXPECT_TRUE(PanelsShown().back()) << "the last step stays";
    // The pending answer is cleared after sending, so it cannot be sent a second time.
    EXPECT_EQ(chat->textAnswer, "");

    // The profile, the device copy and the cloud record hold the answers.
    const auto& me = CurrentUserData::CurrentGameUser();
    EXPECT_EQ(me->userAge, "De 18 a 25 años");
    EXPECT_EQ(me->userGenere, "No binarie");
    EXPECT_EQ(me->userOccupation, "Estudio en la Halden");
    EXPECT_EQ(me->userValores, "Benevolencia");
    EXPECT_EQ(me->LoQueTeMueve, "bailar salsa");
    EXPECT_EQ(me->Apodo, "Lu");
    // The device copy is parsed back into a student, which also shows that the stored text is
    // readable and not just present.
    auto stored = GameUser::FromJson(Store().GetString(KeyStorage::CURRENT_GAME_USER_S, ""));
    ASSERT_TRUE(stored.Ok());
    EXPECT_EQ(stored.Value()->userValores, "Benevolencia");
    EXPECT_EQ(stored.Value()->Apodo, "Lu");
    const std::string node = "game_users/" + u->userId + "/";
    // The nickname is the last answer given, so once it has reached the cloud the earlier answers
    // are expected there too and are read without waiting.
    EXPECT_TRUE(PumpUntil([&] { return CloudValue(node + "Apodo") == "Lu"; }));
    const std::pair<const char*, const char*> cloud[] = {{"userAge", "De 18 a 25 años"}, {"userGenere", "No binarie"},
                                                         {"userOccupation", "Estudio en la Halden"}, {"userValores", "Benevolencia"},
                                                         {"LoQueTeMueve", "bailar salsa"}, {"userName", "Lucía"}};
    for (auto [field, value] : cloud) EXPECT_EQ(CloudValue(node + field), value) << field;
    EXPECT_EQ(CurrentUserData::CurrentGameUser()->logins, loginsBefore) << "a signed-in student is not signed in again";
}

// With nobody signed in, the conversation must go on while the profile, the device store and the
// cloud stay empty.
TEST_F(Conversation, WithoutAStudentTheChatStillAnswersAndKeepsNothing) {
    Build();
    Answer(0);
    Answer(1);
    GoTo(8);
    Answer(8, "leer");
    // Three answers were sent, at steps 0, 1 and 8, with a reply to each; the jump in between adds
    // nothing.
    EXPECT_EQ(Bubbles(list).size(), 6u);
    EXPECT_EQ(Bubbles(list)[5], "Lumo: " + kNickname);
    EXPECT_EQ(CurrentUserData::CurrentGameUser(), nullptr);
    EXPECT_EQ(Store().GetString(KeyStorage::CURRENT_GAME_USER_S, ""), "");
    // Gives a stray cloud write some frames to arrive before its absence is checked.
    harness.Step(10);
    EXPECT_TRUE(CloudValue("game_users").is_null()) << "nothing is sent without a student";
    // The nickname greeting still names the nickname just typed.
    GoTo(9);
    // There is no current student to take a nickname from here, so the greeting has to use the
    // text that was just sent.
    Answer(9, "Mateo");
    EXPECT_EQ(Bubbles(list).back(), "Lumo: Wow me gusta, entonces te llamaré Mateo");
}

TEST_F(Conversation, TheEmojiAnswerShowsItsOwnBubbleAndABlankFieldSendsNothing) {
    SignedIn();
    Build();
    // The answer is placed directly in the chat because no button in this scene carries the emoji.
    chat->textAnswer = kEmoji;
    chat->enviar();
    ASSERT_EQ(Bubbles(list).size(), 2u);
    // This bubble comes from the emoji template, whose label is left empty, so nothing follows the
    // colon.
    EXPECT_EQ(Bubbles(list)[0], "Emoji: ");
    EXPECT_TRUE(kAge.contains(Bubbles(list)[1].substr(6)));

    // A known value is set first, so that a blank answer overwriting it would show up below.
    CurrentUserData::CurrentGameUser()->LoQueTeMueve = "correr";
    GoTo(8);
    // A text made of blanks counts as empty. In both cases the chat stays on its step and shows
    // the notice, and the next real answer hides it again.
    for (const char* blank : {"", "   "}) {
        Answer(8, blank);
        EXPECT_EQ(Bubbles(list).size(), 2u) << "'" << blank << "' is not sent";
        EXPECT_EQ(chat->pg, 8);
        EXPECT_TRUE(chat->aviso->ActiveSelf()) << "the student is asked for an answer";
    }
    EXPECT_EQ(CurrentUserData::CurrentGameUser()->LoQueTeMueve, "correr");
    Answer(8, "correr más");
    EXPECT_FALSE(chat->aviso->ActiveSelf());
    EXPECT_EQ(chat->pg, 9);
    EXPECT_EQ(CurrentUserData::CurrentGameUser()->LoQueTeMueve, "correr más");
}

TEST_F(Conversation, AButtonTappedTwiceBeforeSendingKeepsItsLastLabelAndASinglePanelStays) {
    Build();
    buttons[0]->setText("Menor de 16 años");
    buttons[0]->setText("Mayor de 35 años");
    EXPECT_EQ(chat->textAnswer, "Mayor de 35 años");
    // With one panel left there is no next step, so sending must keep page 0 and its panel on
    // screen instead of running past the end of the list.
    chat->respuestas.resize(1);
    chat->enviar();
    EXPECT_EQ(chat->pg, 0);
    EXPECT_TRUE(chat->respuestas[0]->ActiveSelf());
}

// The button of the visible panel listens for the cloud and signs the stored student in when
// nobody is current. The cloud may report several times before that sign-in completes, and it must
// still count as a single login.
TEST_F(Conversation, AChatOpenedWithoutAStudentSignsTheStoredStudentInOnceWhenTheCloudIsReady) {
    UserPtr u = SignedIn();
    const int logins = u->logins;
    // Forgets the student in memory while the copy on the device stays, as after a restart of the
    // app.
    CurrentUserData::ResetForTesting();
    int signIns = 0;
    // The connection is kept in a variable so that it lives as long as the test counts.
    auto counting = DataSystem::onLogged().Connect([&] { ++signIns; });
    Build();  // the first panel's button listens while shown
    for (int i = 0; i < 3; ++i) DataSystem::onCloudLoaded().Invoke();
    ASSERT_TRUE(PumpUntil([] { return CurrentUserData::CurrentGameUser() != nullptr; }));
    harness.Step(20);
    EXPECT_EQ(CurrentUserData::CurrentGameUser()->userId, u->userId);
    EXPECT_EQ(signIns, 1) << "one sign-in, however often the cloud reports";
    EXPECT_TRUE(PumpUntil([&] { return CloudValue("game_users/" + u->userId + "/logins") == logins + 1; }));
    // The login count is read again after more frames, since a second sign-in could arrive late
    // and raise it to logins + 2.
    harness.Step(20);
    EXPECT_EQ(CloudValue("game_users/" + u->userId + "/logins"), logins + 1);

    // Hiding the panel hides its button too. The student is then forgotten again, so a button that
    // still listened would sign them in once more.
    buttons[0]->GetObject()->Parent()->SetActive(false);  // hidden buttons stop listening
    CurrentUserData::ResetForTesting();
    DataSystem::onCloudLoaded().Invoke();
    harness.Step(20);
    EXPECT_EQ(CurrentUserData::CurrentGameUser(), nullptr);
    EXPECT_EQ(signIns, 1);
}

// The first element shows at once and the others follow at 1 and 2 s; the answer panels are
// swapped at 3 s, one interval after the last element. Samples at 0.5, 1.5, 2.5 and 3.5 s stay
// clear of those moments.
TEST(ChatAparicion, RevealsItsElementsOneIntervalApartThenSwapsTheAnswerPanels) {
    engine::testing::Harness h;
    ChatAparicion* reveal = nullptr;
    std::vector<Object*> elements;
    Object *next = nullptr, *current = nullptr;
    engine::Button* button = nullptr;
    h.Load([&](engine::Scene&) {
        Object* root = Object::CreateUI("Chat");
        reveal = root->AddComponent<ChatAparicion>();
        reveal->tiempoAparcion = 1.0f;
        for (int i = 0; i < 3; ++i) {
            elements.push_back(Object::CreateUI("E" + std::to_string(i), root));
            elements.back()->SetActive(false);
            reveal->elementosAparicion.emplace_back(elements.back());
        }
        next = Object::CreateUI("Next", root);
        next->SetActive(false);
        current = Object::CreateUI("Current", root);
        button = Object::CreateUI("Answer", current)->AddComponent<engine::Button>();
        reveal->siguienteRespuesta = next;
        reveal->RespuestaActual = current;
        reveal->Botones.emplace_back(button->GetObject());
    });
    h.Step();
    reveal->DisplayChat();
    // The answer button is locked as soon as the reveal starts, so the same answer cannot start it
    // again.
    EXPECT_FALSE(button->interactable);
    // Packs the whole state into one string: a digit per element, then N for the next panel and C
    // for the current one, or a dash when hidden. "110-C" means two elements are shown and the
    // panels are not yet swapped.
    auto shown = [&] {
        std::string s;
        for (Object* e : elements) s += e->ActiveSelf() ? '1' : '0';
        return s + (next->ActiveSelf() ? "N" : "-") + (current->ActiveSelf() ? "C" : "-");
    };
    // Samples in the middle of each interval.
    EXPECT_EQ(shown(), "100-C");
    h.RunFor(0.5f, 0.05f);
    EXPECT_EQ(shown(), "100-C");
    h.RunFor(1.0f, 0.05f);
    EXPECT_EQ(shown(), "110-C");
    h.RunFor(1.0f, 0.05f);
    EXPECT_EQ(shown(), "111-C");
    h.RunFor(1.0f, 0.05f);
    EXPECT_EQ(shown(), "111N-") << "after the wait that follows the last element";
}

} // namespace
} // namespace halden
