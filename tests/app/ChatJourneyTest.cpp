// Journeys through the chats with real taps: from the home menu's activities into the
// get-to-know-you chat, past Lumo and KITO's introduction, through every step to the nickname,
// with the answers found in the student's cloud record; and the exhaustion section, whose
// recommendation chat opens once the burnout test is done.

#include "tests/journey/Journey.h"

#include "app/scenes/MeetScene.h"
#include "engine/ui/Button.h"

namespace journey {
namespace {

// Fixture that leaves the app in the home menu with the activities panel opened, so a test starts
// by tapping the activity it needs.
class ChatJourney : public Device {
protected:
    // The account is created before the app starts, so the start screen can find it and lead to
    // the menu. If entering the menu fails fatally, GoogleTest skips the test body but still runs
    // TearDown.
    void SetUp() override {
        Device::SetUp();
        student = SignUpEarlier("Lucía");
        StartApp(halden::scenes::Start);
        ASSERT_NO_FATAL_FAILURE(EnterTheMenu());
        Tap("Canvas/Home/More/Activities");
    }
    // The flag is reached through a reference and outlives the test. Setting it back to true here,
    // even after a failed test, keeps one test's introduction from deciding whether the next test
    // sees it.
    void TearDown() override {
        halden::MeetIntroPending() = true;
        Device::TearDown();
    }
    // A failed ASSERT leaves only this helper, not the test that called it. Callers therefore wrap
    // the call in ASSERT_NO_FATAL_FAILURE, or they would carry on after a control that never
    // appeared.
    void TapWhenShown(const std::string& path) {
        ASSERT_TRUE(WaitUntilShown(path)) << path;
        Tap(path);
    }
    // The companion's reply to the answer just sent: the last bubble of the chat.
    std::string LastBubble(const std::string& list) {
        // A missing list, an empty list and a bubble without a text give the empty string, so a
        // comparison in a test fails with a readable message instead of crashing on a null
        // pointer.
        Object* content = Object::FindByName(list);
        if (!content || content->Children().empty()) return "";
        auto* t = content->Children().back()->GetComponentInChildren<engine::Text>(true);
        return t ? t->text : "";
    }
    // A list that cannot be found counts as 0 bubbles, the same as an empty one.
    size_t BubbleCount(const std::string& list) {
        Object* content = Object::FindByName(list);
        return content ? content->Children().size() : 0;
    }

    // Kept for its userId, which forms the path of the student's record in the cloud.
    halden::UserPtr student;
};

TEST_F(ChatJourney, TheGetToKnowYouChatRunsToTheNicknameAndTheAnswersReachTheCloudRecord) {
    // Set here as well, so the test does not depend on what ran before it in the same process.
    halden::MeetIntroPending() = true;
    Tap("Canvas/PanelActivities/List/Viewport/Content/Conocerte");
    ASSERT_TRUE(WaitForScene(halden::scenes::Meet));

    // The introduction: Lumo speaks, KITO comes in, a typed word starts the chat.
    ASSERT_TRUE(WaitUntilShown("Canvas/Intro"));
    ASSERT_NO_FATAL_FAILURE(TapWhenShown("Canvas/Intro/a2/Continue"));
    ASSERT_TRUE(WaitForText("Canvas/Intro/Speech/Name", "KITO"));
    ASSERT_NO_FATAL_FAILURE(TapWhenShown("Canvas/Intro/a5/Continue"));
    ASSERT_TRUE(WaitUntilShown("Canvas/Intro/a7/Ask/Word"));
    ASSERT_NO_FATAL_FAILURE(Type("Canvas/Intro/a7/Ask/Word", "hola"));
    ASSERT_TRUE(StepUntil([] { return !Shown("Canvas/Intro"); }));

    const std::string list = "Canvas/Chat/Viewport/Content";
    // One answer of the chat: the button to tap, as question, row and answer, and the question
    // whose answers must appear next. The buttons used here sit two to a row, so A1 is in Row0, A2
    // in Row1 and A8 in Row4.
    struct Step { const char* tap; const char* next; };
    // The entries form a chain: the next of one entry is the question that the following tap
    // answers, as in Greeting, Age, Gender. Adding, removing or moving a question means mending
    // both neighbours.
    const Step steps[] = {
        {"Greeting/Row0/A0", "Age"},        {"Age/Row1/A2", "Gender"},          {"Gender/Row1/A2", "Occupation"},
        {"Occupation/Row0/A0", "Model"},    {"Model/Row1/A2", "Values"},        {"Values/Row4/A8", "Imagined"},
        {"Imagined/Row0/A0", "Balance"},    {"Balance/Row0/A1", "Motivation"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.tap);
        // Counted before the tap, since the tap itself adds bubbles.
        const size_t before = BubbleCount(list);
        ASSERT_NO_FATAL_FAILURE(TapWhenShown(std::string("Canvas/Answers/") + s.tap));
        // The wait for the next question's answers comes before the second count, so the reply has
        // had time to arrive. With 3 bubbles before the tap, the count must then be 5.
        ASSERT_TRUE(WaitUntilShown(std::string("Canvas/Answers/") + s.next));
        EXPECT_EQ(BubbleCount(list), before + 2) << "the student's bubble and the reply";
    }
    EXPECT_EQ(LastBubble(list), "¿Qué te motiva?");

    // A blank motivation asks for an answer and sends nothing.
    Tap("Canvas/Answers/Motivation/Send");
    EXPECT_TRUE(WaitUntilShown("Canvas/Aviso"));
    ASSERT_NO_FATAL_FAILURE(Type("Canvas/Answers/Motivation/Field", "Aprender y mi familia"));
    Tap("Canvas/Answers/Motivation/Send");
    ASSERT_TRUE(WaitUntilShown("Canvas/Answers/Nickname"));
    // The notice raised by the blank answer has to go away once a real answer is accepted.
    EXPECT_FALSE(Shown("Canvas/Aviso"));
    EXPECT_EQ(LastBubble(list), "¿Cómo te dicen tus amigos?");
    ASSERT_NO_FATAL_FAILURE(Type("Canvas/Answers/Nickname/Field", "Lu"));
    Tap("Canvas/Answers/Nickname/Send");
    ASSERT_TRUE(WaitUntilShown("Canvas/Answers/End/Finish"));
    EXPECT_EQ(LastBubble(list), "Wow me gusta, entonces te llamaré Lu");

    const std::string node = "game_users/" + student->userId + "/";
    // The record is written some time after the chat has moved on, so it is polled. The nickname
    // is the last answer given, which is why the loop below reads the other fields without waiting
    // again.
    ASSERT_TRUE(StepUntil([&] { return CloudValue(node + "Apodo") == "Lu"; }));
    // The record holds the words of the chosen answer rather than its button index: tapping
    // Values/Row4/A8 must be stored as Benevolencia. The typed motivation and nickname are stored
    // as they were entered.
    const std::pair<const char*, const char*> answers[] = {
        {"userAge", "De 18 a 25 años"},        {"userGenere", "No binarie"}, {"userOccupation", "Estudio en la Halden"},
        {"userValores", "Benevolencia"},       {"LoQueTeMueve", "Aprender y mi familia"}, {"Apodo", "Lu"},
    };
    for (auto [field, value] : answers) EXPECT_EQ(CloudValue(node + field), value) << field;

    // The answers survive a restart: the device copy signs in with them.
    Tap("Canvas/Answers/End/Finish");
    ASSERT_TRUE(WaitForScene(halden::scenes::Menu));
    Restart();
    // CurrentGameUser is dereferenced right after this, so the sign-in has to be finished first.
    ASSERT_NO_FATAL_FAILURE(WaitForTheSignIn());
    EXPECT_EQ(halden::CurrentUserData::CurrentGameUser()->Apodo, "Lu");
    EXPECT_EQ(halden::CurrentUserData::CurrentGameUser()->userValores, "Benevolencia");
}

TEST_F(ChatJourney, TheRecommendationChatOpensAfterTheBurnoutTestAndEndsWithItsClosing) {
    Tap("Canvas/PanelActivities/List/Viewport/Content/Agotamiento");
    ASSERT_TRUE(WaitForScene(halden::scenes::Exhaustion));
    ASSERT_TRUE(WaitUntilShown("Canvas/Home/YAhoraQue"));
    app->RunFor(1.0f);  // the screen fades in
    EXPECT_EQ(TextOf("Canvas/Header"), "Agotamiento");
    EXPECT_FALSE(Find<engine::Button>("Canvas/Home/YAhoraQue")->interactable) << "locked until the test is done";
    // The flag alone does not prove that the lock works, so the locked button is tapped too and
    // the panel must stay closed.
    Tap("Canvas/Home/YAhoraQue");
    app->Step(2);
    EXPECT_FALSE(Shown("Canvas/PanelYAhoraQue"));

    // The test, every statement answered.
    Tap("Canvas/Home/Test");
    EXPECT_EQ(TextOf("Canvas/Header"), "Test de agotamiento");
    ASSERT_NO_FATAL_FAILURE(TapWhenShown("Canvas/PanelTest/Intro/Start"));
    // There are 15 statements and i % 7 walks through V0 to V6: i = 6 taps V6, i = 7 starts again
    // at V0 and i = 14 ends on V0. Every value button is thus used at least twice.
    for (int i = 0; i < 15; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NO_FATAL_FAILURE(TapWhenShown("Canvas/PanelTest/Test/ValueRow/V" + std::to_string(i % 7)));
        Tap("Canvas/PanelTest/Test/Controls/Next");
        // The value row has the same path for each statement, so waiting for it to be shown cannot
        // tell the new statement from the old one. The two steps let Next take effect before the
        // following tap.
        app->Step(2);
    }
    ASSERT_NO_FATAL_FAILURE(TapWhenShown("Canvas/PanelTest/Test/Continue"));
    ASSERT_NO_FATAL_FAILURE(TapWhenShown("Canvas/PanelTest/Results/End/Finish"));
    ASSERT_TRUE(WaitUntilShown("Canvas/Home/YAhoraQue"));
    EXPECT_EQ(TextOf("Canvas/Header"), "Agotamiento");
    EXPECT_TRUE(Find<engine::Button>("Canvas/Home/YAhoraQue")->interactable);
    EXPECT_FALSE(Shown("Canvas/Home/Locked"));

    // The recommendation chat: a topic, eight bubbles two seconds apart, the thanks, the closing.
    Tap("Canvas/Home/YAhoraQue");
    EXPECT_EQ(TextOf("Canvas/Header"), "Y ahora ¿qué hago?");
    const std::string list = "Canvas/PanelYAhoraQue/Chat/Viewport/Content";
    ASSERT_NO_FATAL_FAILURE(TapWhenShown("Canvas/PanelYAhoraQue/Answers/Topics/Topic2"));
    EXPECT_TRUE(Shown("Canvas/PanelYAhoraQue/Answers/Typing"));
    // With lines two seconds apart the seventh is due at 14 s and the eighth at 16 s, so 15 s
    // falls between them. The 1.5 s further down reach 16.5 s, past the eighth line and the
    // thanks. Changing the pace of the chat means choosing both times again.
    app->RunFor(15.0f);
    EXPECT_EQ(BubbleCount(list), 1u + 1 + 7) << "the greeting, the topic chosen, seven of its eight lines";
    EXPECT_FALSE(Shown("Canvas/PanelYAhoraQue/Answers/Thanks"));
    app->RunFor(1.5f);
    ASSERT_TRUE(Shown("Canvas/PanelYAhoraQue/Answers/Thanks/Thanks2"));
    Tap("Canvas/PanelYAhoraQue/Answers/Thanks/Thanks2");
    EXPECT_EQ(LastBubble(list), "No lo había pensado, gracias.");
    // Finish stays locked while the closing lines are still arriving; the same button is checked
    // again after 6.5 s, once the last line is there.
    EXPECT_FALSE(Find<engine::Button>("Canvas/PanelYAhoraQue/Answers/End/Finish")->interactable);
    app->RunFor(6.5f);
    EXPECT_EQ(LastBubble(list), "pero siempre puedes acudir a un psicoterapeuta para recibir ayuda.");
    EXPECT_TRUE(Find<engine::Button>("Canvas/PanelYAhoraQue/Answers/End/Finish")->interactable);
    EXPECT_TRUE(Shown("Canvas/PanelYAhoraQue/Answers/End/Help")) << "the way to the helplines";

    // The back key closes the chat first, then leaves the section.
    ASSERT_TRUE(Do("key escape")["ok"].get<bool>());
    app->Step(2);
    EXPECT_FALSE(Shown("Canvas/PanelYAhoraQue"));
    EXPECT_TRUE(Shown("Canvas/Home"));
    ASSERT_TRUE(Do("key escape")["ok"].get<bool>());
    EXPECT_TRUE(WaitForScene(halden::scenes::Menu));
}

// Walks one keyword chat from greeting to end, mixing answer buttons with one typed answer.
// Replies are compared right after the tap without a wait, unlike the timed lines of the
// recommendation chat, so a delay added to this chat would break those checks.
TEST_F(ChatJourney, TheKeywordChatAnswersTypedWordsAndButtonsUntilItsEnd) {
    Tap("Canvas/PanelActivities/List/Viewport/Content/Agotamiento");
    ASSERT_TRUE(WaitForScene(halden::scenes::Exhaustion));
    ASSERT_NO_FATAL_FAILURE(TapWhenShown("Canvas/Home/Organizandome"));
    const std::string list = "Canvas/PanelOrganizandome/Chat/Viewport/Content";
    const std::string answers = "Canvas/PanelOrganizandome/Answers/";
    ASSERT_NO_FATAL_FAILURE(TapWhenShown(answers + "Greeting/Row0/A0"));
    EXPECT_EQ(LastBubble(list), "¿Qué tipos de estímulos son los que más te llaman la atención?");
    ASSERT_NO_FATAL_FAILURE(TapWhenShown(answers + "Stimuli/Row1/A2"));
    EXPECT_EQ(LastBubble(list), "¿Me recomiendas alguna actividad?");
    ASSERT_TRUE(WaitUntilShown(answers + "Activity/Field"));
    // The tree is a four-byte UTF-8 character in the middle of the text, so this also covers typed
    // input beyond accented letters.
    ASSERT_NO_FATAL_FAILURE(Type(answers + "Activity/Field", "Caminar 🌳 un rato"));
    Tap(answers + "Activity/Send");
    // The space at the end belongs to the expected reply.
    EXPECT_EQ(LastBubble(list), "Gracias! La usaré para ver si me funciona. ");
    ASSERT_NO_FATAL_FAILURE(TapWhenShown(answers + "Ask/Row0/A0"));
    ASSERT_NO_FATAL_FAILURE(TapWhenShown(answers + "Agree/Row1/A2"));
    ASSERT_NO_FATAL_FAILURE(TapWhenShown(answers + "Idea/Row0/A0"));
    EXPECT_EQ(LastBubble(list), "Genial! Por ejemplo, podrías hablar con tu familia/pareja/amigos/compañeros de trabajo o estudio al respecto. "
                                "Y recuerda que siempre podrás acudir a un terapeuta para que te ayude.");
    ASSERT_TRUE(WaitUntilShown(answers + "End/Finish"));
    // LoQueTeMueve is the field that the get-to-know-you chat fills from its typed motivation. The
    // activity typed here goes through a similar field and must not end up there.
    EXPECT_EQ(CloudValue("game_users/" + student->userId + "/LoQueTeMueve"), "")
        << "the recommended activity is not what moves the student";
    Tap(answers + "End/Finish");
    EXPECT_TRUE(WaitUntilShown("Canvas/Home/Organizandome"));
}

} // namespace
} // namespace journey
