// Journeys through the self-assessments with real taps: from the home menu's questionnaires
// panel through a questionnaire answered "Sí" to its red range, its help lines, and back to the
// panel; the burnout test to its results; the back key out of a questionnaire.

#include "tests/journey/Journey.h"

#include "app/scenes/QuestionnaireScene.h"
#include "assessment/Result.h"
#include "engine/ui/Toggle.h"

namespace journey {
namespace {

// Answers the self-assessments as a student would and checks the result screens and the way back
// to the menu. Each test starts with the questionnaires panel open, because the fixture signs a
// student in, enters the menu and opens it. From there a test taps one entry, waits for its scene,
// answers in a loop and reads the outcome from the texts shown. The fixed runs of app time between
// taps let fades and automatic steps finish.
class AssessmentJourney : public Device {
protected:
    // The panel name is static and outlives a test, so it is cleared before the app starts;
    // otherwise the menu could open as an earlier test left it. The student must be stored before
    // `StartApp`, since the start-up screen signs in from the stored record.
    void SetUp() override {
        Device::SetUp();
        halden::Result::ResetPanelName();
        SignUpEarlier("Lucía");
        StartApp(halden::scenes::Start);
        ASSERT_NO_FATAL_FAILURE(EnterTheMenu());
        Tap("Canvas/Home/More/Tests");
        ASSERT_TRUE(Shown("Canvas/PanelTests/Column/Q_pareja"));
    }
    void TearDown() override {
        halden::Result::ResetPanelName();
        Device::TearDown();
    }
    // Returns false at the deadline instead of failing, so each caller chooses between ASSERT and
    // EXPECT.
    bool InScene(const char* name) {
        return StepUntil([name] { return engine::SceneManager::ActiveSceneName() == name; });
    }
};

TEST_F(AssessmentJourney, AnsweringYesToEveryQuestionReachesTheRedRangeAndTheHelpLines) {
    Tap("Canvas/PanelTests/Column/Q_pareja");
    ASSERT_TRUE(InScene(halden::scenes::Questionnaire));
    ASSERT_TRUE(StepUntil([] { return Shown("Canvas/Intro/Start"); }));
    app->RunFor(1.0f);  // the screen fades in
    Tap("Canvas/Intro/Start");
    for (int i = 1; i <= 12; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(TextOf("Canvas/Quiz/Counter"), "Pregunta " + std::to_string(i) + " de 12");
        Tap("Canvas/Quiz/Answers/Si");
        Tap("Canvas/Quiz/Answers/No");  // locked once "Sí" is chosen: no second score
        // This questionnaire has no Next tap: it moves on by itself during this run, and the next
        // pass of the loop expects the counter one higher.
        app->RunFor(1.05f);
    }
    ASSERT_TRUE(Shown("Canvas/Result"));
    EXPECT_EQ(TextOf("Canvas/Result/Advice"), "La Violencia se agudiza");
    EXPECT_NE(TextOf("Canvas/Result/RangeText").find("123"), std::string::npos);
    ASSERT_TRUE(Shown("Canvas/Result/Help")) << "a high result leads to help";
    Tap("Canvas/Result/Help");
    ASSERT_TRUE(Shown("Canvas/HelpLines/Line123"));
    EXPECT_TRUE(Shown("Canvas/HelpLines/Line155"));
    EXPECT_TRUE(Shown("Canvas/HelpLines/Line141"));
    EXPECT_TRUE(Shown("Canvas/HelpLines/Contacts"));
    ASSERT_TRUE(Do("key escape")["ok"].get<bool>());
    app->Step(2);
    EXPECT_FALSE(Shown("Canvas/HelpLines")) << "the back key closes the help lines first";
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), halden::scenes::Questionnaire);

    // Finishing routes back to the questionnaires panel of the menu.
    Tap("Canvas/Result/Finish");
    ASSERT_TRUE(InScene(halden::scenes::Menu));
    EXPECT_TRUE(StepUntil([] { return Shown("Canvas/PanelTests/Column/Q_pareja"); }));
    // The name that routed the menu to the panel is used up, so a later visit to the menu does not
    // open the panel again.
    EXPECT_EQ(halden::Result::PanelName(), "");
}

TEST_F(AssessmentJourney, ATimedQuestionnaireMovesOnWithTheNextButtonAndAnsweringNoStaysGreen) {
    Tap("Canvas/PanelTests/Column/Q_universidad");
    ASSERT_TRUE(InScene(halden::scenes::Questionnaire));
    app->RunFor(1.0f);
    Tap("Canvas/Intro/Start");
    ASSERT_TRUE(Shown("Canvas/Quiz/Dial"));
    for (int i = 1; i <= 12; ++i) {
        SCOPED_TRACE(i);
        // Checked on every pass, so a choice made for one question must not leave Next enabled for
        // the following one.
        EXPECT_FALSE(Find<engine::Button>("Canvas/Quiz/Next")->interactable) << "nothing chosen yet";
        Tap("Canvas/Quiz/Answers/No");
        Tap("Canvas/Quiz/Next");
        app->Step(2);
    }
    ASSERT_TRUE(Shown("Canvas/Result"));
    EXPECT_EQ(TextOf("Canvas/Result/Advice"), "No Se evidencia Violencia");
    EXPECT_FALSE(Shown("Canvas/Result/Help"));
}

TEST_F(AssessmentJourney, TheBurnoutTestShowsItsThreeGrades) {
    Tap("Canvas/PanelTests/Column/Burnout");
    ASSERT_TRUE(InScene(halden::scenes::Burnout));
    app->RunFor(1.0f);
    Tap("Canvas/Intro/Start");
    // Fifteen statements make up the three scales of 5, 4 and 6.
    for (int i = 1; i <= 15; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(Find<engine::Button>("Canvas/Test/Controls/Next")->interactable) << "a value first";
        Tap("Canvas/Test/ValueRow/V6");
        app->Step();
        Tap("Canvas/Test/Controls/Next");
        app->Step();
    }
    EXPECT_EQ(TextOf("Canvas/Test/Statement"), "Gracias");
    Tap("Canvas/Test/Continue");
    // 5 × 6 = 30, 4 × 6 = 24, 6 × 6 = 36.
    EXPECT_EQ(TextOf("Canvas/Results/Agotamiento/Title"), "Agotamiento - Alto");
    EXPECT_EQ(TextOf("Canvas/Results/Cinismo/Title"), "Cinismo - Alto");
    // Efficacy is graded the other way round: the top answer everywhere gives "Alto" on the first
    // two scales but "Bajo" here.
    EXPECT_EQ(TextOf("Canvas/Results/Eficacia/Title"), "Eficacia - Bajo");
}

TEST_F(AssessmentJourney, TheBackKeyLeavesTheWorrySectionForTheMenu) {
    Tap("Canvas/PanelTests/Column/Worry");
    ASSERT_TRUE(InScene(halden::scenes::Worry));
    app->RunFor(1.0f);
    EXPECT_EQ(TextOf("Canvas/Header"), "Preocupación");
    ASSERT_TRUE(Do("key escape")["ok"].get<bool>());
    EXPECT_TRUE(InScene(halden::scenes::Menu));
}

} // namespace
} // namespace journey
