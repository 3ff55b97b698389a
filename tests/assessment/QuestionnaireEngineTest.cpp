// The questionnaire engine with its score keeper and thermometer: points, alerts, ranges and
// their callbacks, the sixty-step fill, the automatic submit, the countdown answering for the
// student, the slide bar and the toggle watcher.

#include "assessment/FactorController.h"
#include "assessment/OnToggleChanged.h"
#include "assessment/ProgressBar.h"
#include "assessment/QuestionBehaviour.h"
#include "assessment/QuestionWithTimer.h"
#include "assessment/TemperatureSetter.h"
#include "assessment/Thermometer.h"
#include "assessment/TimerDisplay.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace halden;
using engine::Object;

namespace {

// A questionnaire screen: score keeper, thermometer (yellow 1–20, orange 21–30, red 31–40), a
// question runner with `count` default questions, and the order its callbacks fired in.
class Screen : public ::testing::Test {
protected:
    // Sets up the whole screen in one scene. `automatic` lets a selected answer submit itself, and
    // `timed` adds the dial with its hand and the component that answers when time runs out;
    // without it, `dial`, `hand` and `withTimer` stay null.
    void Build(int count, bool automatic = false, bool timed = false) {
        // The three arguments are captured by copy, while the fixture's members are reached
        // through `this` and so keep their values after loading.
        h.Load([=, this](engine::Scene&) {
            Object* root = Object::CreateUI("Screen");
            keeper = root->AddComponent<FactorController>();
            Object* t = Object::CreateUI("Thermometer", root);
            // The slider shares the thermometer's object and is added before it; no field below
            // hands it over.
            t->AddComponent<engine::Slider>();
            fill = Object::CreateUI("Fill", t)->AddComponent<engine::Image>();
            fill->type = engine::Image::Type::Filled;
            // The fill has to start empty because it only rises: a higher starting amount would
            // stay and hide the first steps.
            fill->SetFillAmount(0);
            face = Object::CreateUI("Face", t)->AddComponent<engine::Image>();
            thermometer = t->AddComponent<Thermometer>();
            // The ranges join without a gap, 20 to 21 and 30 to 31, and leave 0 to green. The
            // upper end of red, 40, is the full scale, so 5 points stand at 5 / 40 = 0.125.
            thermometer->thresholdYellow = {1, 20};
            thermometer->thresholdOrange = {21, 30};
            thermometer->thresholdRed = {31, 40};
            thermometer->imageFillThermometer = fill;
            thermometer->frog = face;
            thermometer->colorYellow = engine::Color{1, 1, 0, 1};
            thermometer->colorOrange = engine::Color{1, 0.5f, 0, 1};
            thermometer->colorRed = engine::Color{1, 0, 0, 1};
            // Thermometer and question runner write to the same list, so a test can check the
            // order of callbacks across both components.
            thermometer->onGreenEndCallBack.AddListener([this] { fired.push_back("green"); });
            thermometer->onYellowEndCallBack.AddListener([this] { fired.push_back("yellow"); });
            thermometer->onOrangeEndCallBack.AddListener([this] { fired.push_back("orange"); });
            thermometer->onRedEndCallBack.AddListener([this] { fired.push_back("red"); });
            Object* quiz = Object::CreateUI("Quiz", root);
            questionText = Object::CreateUI("Question", quiz)->AddComponent<engine::Text>();
            resultText = Object::CreateUI("Result", quiz)->AddComponent<engine::Text>();
            if (timed) {
                Object* dialObject = Object::CreateUI("Dial", quiz);
                dialObject->AddComponent<engine::Image>();
                dial = dialObject->AddComponent<TimerDisplay>();
                hand = Object::CreateUI("Hand", dialObject)->GetTransform();
                dial->pointer = hand;
            }
            q = quiz->AddComponent<QuestionBehaviour>();
            // Only the wording is set; the answers keep their defaults, in which "Si" is the wrong
            // answer worth 1 point and "No" the correct one worth 0.
            for (int i = 0; i < count; ++i) q->questions.push_back(Question{.question = "Pregunta " + std::to_string(i + 1)});
            q->automaticSubmit = automatic;
            q->questionText = questionText;
            q->resultText = resultText;
            q->onCorrectAnswer.AddListener([this] { fired.push_back("correct"); });
            q->onWrongAnswer.AddListener([this] { fired.push_back("wrong"); });
            q->onTestCompleted.AddListener([this] { fired.push_back("completed"); });
            if (timed) {
                withTimer = quiz->AddComponent<QuestionWithTimer>();
                withTimer->timer = dial;
            }
        });
        h.Step();
    }

    // One complete answer by hand, in the order the runner needs: selecting stores the answer
    // type, submitting scores what is stored, and only then may the question change. After the
    // last question the third call shows the result instead.
    void Answer(const char* name) {
        q->SelectAnswer(name);
        q->SubmitAnswer();
        q->ShowNextQuestion();
    }

    engine::testing::Harness h;
    FactorController* keeper = nullptr;
    Thermometer* thermometer = nullptr;
    QuestionBehaviour* q = nullptr;
    QuestionWithTimer* withTimer = nullptr;
    TimerDisplay* dial = nullptr;
    engine::Transform* hand = nullptr;
    engine::Image* fill = nullptr;
    engine::Image* face = nullptr;
    engine::Text* questionText = nullptr;
    engine::Text* resultText = nullptr;
    std::vector<std::string> fired;
};

// A wrong answer "Si" carrying an alert. The third value, false, marks it as not correct, which it
// must be for the alert to count.
Answer Flagged(AnswerAlertType alert, int points) { return {AnswerType::Si, alert, false, points}; }

} // namespace

TEST_F(Screen, DefaultQuestionsScoreYesAsOnePointAndNoAsNone) {
    Build(3);
    EXPECT_EQ(questionText->text, "Pregunta 1");
    Answer("Si");
    EXPECT_EQ(keeper->Factor(), 1);
    Answer("No");
    EXPECT_EQ(keeper->Factor(), 1);
    Answer("Si");
    EXPECT_EQ(keeper->Factor(), 2);
    // Each answer fires its own callback, then the end of the series fires "completed" followed by
    // the range's callback. The total of 2 lies in 1–20, hence "yellow".
    EXPECT_EQ(fired, (std::vector<std::string>{"wrong", "correct", "wrong", "completed", "yellow"}));
}

TEST_F(Screen, AfterTheLastQuestionTheResultShowsAndShowsAgain) {
    Build(2);
    Answer("No");
    Answer("No");
    EXPECT_EQ(questionText->text, "");
    EXPECT_EQ(resultText->text, "No Se evidencia Violencia");
    EXPECT_EQ(q->currentIndexQuestion, 1) << "the index stays on the last question";
    fired.clear();
    // One more call past the end neither moves the index nor scores; it repeats the result and
    // both closing callbacks, "green" because the score is still 0.
    q->ShowNextQuestion();
    EXPECT_EQ(resultText->text, "No Se evidencia Violencia");
    EXPECT_EQ(fired, (std::vector<std::string>{"completed", "green"}));
}

TEST_F(Screen, AnUnknownAnswerNameChangesNothing) {
    Build(1);
    q->SelectAnswer("No");
    q->SelectAnswer("si");  // case matters
    // The rejected name leaves the earlier selection in place rather than clearing it.
    EXPECT_EQ(q->answerTypeSended, AnswerType::No);
    EXPECT_TRUE(h.Log().Contains("QuestionBehaviour: \"si\" is no answer type (Quiz)"));
}

TEST_F(Screen, AutomaticSubmitScoresAtNineTenthsAndMovesOnAtOneSecond) {
    Build(2, /*automatic=*/true);
    q->SelectAnswer("Si");
    // The three runs stop at 0.85, 0.95 and 1.05 s, one on each side of the two moments at 0.9 and
    // 1.0 s, so scoring and moving on are seen separately.
    h.RunFor(0.85f);
    EXPECT_EQ(keeper->Factor(), 0);
    EXPECT_EQ(questionText->text, "Pregunta 1");
    h.RunFor(0.1f);
    EXPECT_EQ(keeper->Factor(), 1) << "scored at 0.9 s";
    EXPECT_EQ(questionText->text, "Pregunta 1");
    h.RunFor(0.1f);
    EXPECT_EQ(questionText->text, "Pregunta 2") << "moved on at 1.0 s";
}

TEST_F(Screen, ASecondEmotionAnswerForOneQuestionIsIgnored) {
    Build(2);
    q->questions[0].aditionalAnwsers[2].scoreAnswer = 4;
    q->SetQuestions();
    q->SubmitAnswer(2);
    // Same question, same answer: a second scoring would make 8.
    q->SubmitAnswer(2);
    EXPECT_EQ(keeper->Factor(), 4);
    q->SubmitAnswer(7);  // no such emotion answer: nothing scored
    EXPECT_EQ(keeper->Factor(), 4);
}

// Ranges, advice, slider values and callbacks of the thermometer's score table.
TEST_F(Screen, TheRangesGiveTheirAdviceSliderAndCallback) {
    Build(1);
    struct Case {
        int score;
        const char* advice;
        float slider;
        const char* callback;
    };
    // The slider is the score over 40, as in 25 / 40 = 0.625, held at 1 beyond that. A score of 50
    // lies above every range and still counts as red.
    const Case cases[] = {{0, "No Se evidencia Violencia", 0, "green"},
                          {5, "Violencia Presente", 0.125f, "yellow"},
                          {25, "La Violencia está en aumento", 0.625f, "orange"},
                          {40, "La Violencia se agudiza", 1, "red"},
                          {50, "La Violencia se agudiza", 1, "red"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        fired.clear();
        keeper->SetFactor(c.score);
        // A correct answer worth 0 points passes the score to the thermometer without changing it.
        keeper->IncreaseFactor({AnswerType::No, AnswerAlertType::Yellow, true, 0});
        EXPECT_EQ(thermometer->GetTemperature(c.score), c.advice);
        EXPECT_FLOAT_EQ(thermometer->Value(), c.slider);
        thermometer->InvokeEventTemperature(c.score);
        EXPECT_EQ(fired, std::vector<std::string>{c.callback});
    }
    EXPECT_EQ(thermometer->GetTemperature(-1), "") << "below 0 has no range";
}

TEST_F(Screen, AlertsLiftOrLowerTheScoreOnceEach) {
    Build(1);
    // From 3, one more point would give 4, but the red alert lifts the score to exactly 31, the
    // lower bound of red. The next red answer just adds its point.
    keeper->SetFactor(3);
    keeper->IncreaseFactor(Flagged(AnswerAlertType::Red, 1));
    EXPECT_EQ(keeper->Factor(), 31);
    keeper->IncreaseFactor(Flagged(AnswerAlertType::Red, 1));
    EXPECT_EQ(keeper->Factor(), 32) << "the red alert applies once";
    keeper->SetFactor(35);
    // The orange alert is still unused although red has fired. It replaces the score even
    // downwards: 35 + 1 would be 36, and the result is 21.
    keeper->IncreaseFactor(Flagged(AnswerAlertType::Orange, 1));
    EXPECT_EQ(keeper->Factor(), 21) << "the first orange alert sets the orange lower bound";
    keeper->IncreaseFactor({AnswerType::Si, AnswerAlertType::Red, true, 2});
    EXPECT_EQ(keeper->Factor(), 23) << "a correct answer raises no alert";
}

TEST_F(Screen, TheFillRisesInSixtyStepsOnePerFrameAndNeverFalls) {
    Build(1);
    keeper->SetFactor(39);
    // The yellow alert leaves the score alone here, so 39 + 1 reaches 40 and the target is a full
    // thermometer.
    keeper->IncreaseFactor({AnswerType::Si, AnswerAlertType::Yellow, false, 1});  // 40: full
    EXPECT_NEAR(fill->fillAmount(), 1.0f / 60, 1e-5) << "the first step at once";
    // With the step already taken, 29 frames make 30 of 60 steps, which is half. The 40 frames
    // after that leave ten to spare.
    h.Step(29);
    EXPECT_NEAR(fill->fillAmount(), 0.5f, 1e-4);
    h.Step(40);
    EXPECT_NEAR(fill->fillAmount(), 1.0f, 1e-4);
    // Green alone is enough to tell: it is 1 in the yellow range's colour and 0.5 in the orange
    // one's.
    EXPECT_EQ(fill->color.g, 0) << "red range colour";
    EXPECT_EQ(face->sprite, thermometer->redAlertSprite);
    keeper->SetFactor(0);
    keeper->IncreaseFactor({AnswerType::No, AnswerAlertType::Yellow, true, 0});
    // Sixty frames is the length of a whole rise, time enough for a fall to show.
    h.Step(60);
    EXPECT_NEAR(fill->fillAmount(), 1.0f, 1e-4) << "a lower target does not lower the fill";
}

TEST_F(Screen, TemperatureSetterLeavesAZeroScoreAlone) {
    Build(1);
    Object* o = Object::CreateUI("Setter");
    auto* setter = o->AddComponent<TemperatureSetter>();
    setter->value = 0.7f;
    setter->UpdateTemperature();
    EXPECT_FLOAT_EQ(thermometer->Value(), 0);
    // Any score above 0 lets the setter work. What it shows is its own 0.7, not the score, which
    // would give 2 / 40 = 0.05, and it skips the sixty steps.
    keeper->SetFactor(2);
    setter->UpdateTemperature();
    EXPECT_FLOAT_EQ(thermometer->Value(), 0.7f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.7f) << "at once";
}

TEST_F(Screen, AnUnansweredTimedQuestionIsScoredOnceAsWrong) {
    Build(2, false, /*timed=*/true);
    // Half of the 30 s countdown in frames of 0.02 s. One frame moves the ring by 0.02 / 30, about
    // 0.0007, which is why the tolerance is 1e-3.
    h.RunFor(15.0f, 0.02f);
    EXPECT_NEAR(dial->GetComponent<engine::Image>()->fillAmount(), 0.5f, 1e-3);
    const engine::Color half = dial->GetComponent<engine::Image>()->color;
    // Within a frame of the half: yellow.
    EXPECT_NEAR(half.r, 1, 3e-3);
    // Red and green are both full only at the half; by the end green has gone to 0 and red
    // remains.
    EXPECT_NEAR(half.g, 1, 3e-3);
    EXPECT_EQ(half.b, 0);
    // This takes the clock to 31 s, just past the end; the unanswered question scores 1 point,
    // like a wrong answer.
    h.RunFor(16.0f, 0.02f);
    EXPECT_EQ(keeper->Factor(), 1);
    EXPECT_EQ(fired, std::vector<std::string>{"wrong"});
    h.RunFor(5.0f, 0.02f);
    EXPECT_EQ(fired, std::vector<std::string>{"wrong"}) << "once";
    auto* ring = dial->GetComponent<engine::Image>();
    EXPECT_EQ(ring->fillAmount(), 0);
    EXPECT_EQ(ring->color.r, 1);
    EXPECT_EQ(ring->color.g, 0);
    EXPECT_NEAR(hand->localEulerAngles().z, 0.0f, 1e-3) << "a full turn, 360 degrees";
    // The transform reads a full turn as 0, the same as no turn at all, so the angle is also
    // checked here, where it stays 360.
    EXPECT_NEAR(dial->rotationPointer.z, 360.0f, 1e-3);
    // The next question restarts the countdown.
    withTimer->UpdateQuestion();
    // Both the mark of the first timeout and the clock are reset, so the next question gets its
    // full 30 s.
    EXPECT_FALSE(withTimer->answerSubmittedByLackOfTime);
    EXPECT_FLOAT_EQ(dial->CurrentTime(), 30);
}

TEST(SlideBar, ReleasedAtEightyPercentRunsBackInSixteenHundredthsAndFiresNothing) {
    engine::testing::Harness h;
    ProgressBar* bar = nullptr;
    engine::Slider* slider = nullptr;
    h.Load([&](engine::Scene&) {
        Object* o = Object::CreateUI("Bar");
        slider = o->AddComponent<engine::Slider>();
        bar = o->AddComponent<ProgressBar>();
    });
    int completed = 0;
    // The listener is there to catch a wrong confirmation: the count must still be 0 at the end.
    bar->onProgressComplete.AddListener([&] { ++completed; });
    h.Step();
    EXPECT_EQ(ProgressBar::Instance(), bar);
    EXPECT_EQ(ProgressBar::Slider(), slider);
    slider->SetValue(0.8f);
    // Seven frames of 0.02 s end at 0.14 s, one short of the 0.16 s that the way back from 0.8
    // takes.
    h.RunFor(0.14f, 0.02f);
    EXPECT_FALSE(bar->Empty());
    EXPECT_TRUE(bar->eventTriggered) << "not empty yet: cannot confirm again";
    h.RunFor(0.02f, 0.02f);
    EXPECT_NEAR(slider->value(), 0.0f, 1e-5) << "back at 0.16 s (within float rounding)";
    // Rounding can leave the value a hair off 0 at 0.16 s, so emptiness and the cleared trigger
    // are checked one frame later.
    h.Step(1, 0.02f);
    EXPECT_TRUE(bar->Empty());
    EXPECT_FALSE(bar->eventTriggered);
    EXPECT_EQ(completed, 0);
}

TEST(ToggleWatcher, FiresOncePerChangeAndOnceForTheInitialState) {
    engine::testing::Harness h;
    engine::Toggle* toggle = nullptr;
    OnToggleChanged* watcher = nullptr;
    h.Load([&](engine::Scene&) {
        Object* o = Object::CreateUI("Toggle");
        toggle = o->AddComponent<engine::Toggle>();
        watcher = o->AddComponent<OnToggleChanged>();
    });
    std::vector<std::string> calls;
    // The listeners are attached before the first step, in time to hear the initial state
    // reported.
    watcher->onToggleOn.AddListener([&] { calls.push_back("on"); });
    watcher->onToggleOff.AddListener([&] { calls.push_back("off"); });
    h.Step(3);
    toggle->SetIsOn(true);
    h.Step(3);
    toggle->SetIsOn(false);
    h.Step();
    // Seven frames give three calls: "off" for the initial state, then one for each change. The
    // frames without a change add nothing.
    EXPECT_EQ(calls, (std::vector<std::string>{"off", "on", "off"}));
}
