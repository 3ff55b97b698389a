// Guided cinematics: steps shown one at a time, each kind of end condition, the report delay,
// the restart point and the step that ends the sequence.

#include "shell/AnimationUIController.h"
#include "shell/CinematicAssistant.h"
#include "shell/CinematicController.h"
#include "shell/TypingText.h"
#include "engine/core/RectTransform.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace halden {
namespace {

using engine::Object;

class Cinematic : public ::testing::Test {
protected:
    // A hidden controller with `kinds.size()` steps (built by the authoring operation), each
    // reporting into `reports`. `configure` fills in the steps' references.
    void Build(const std::vector<TypeMisionTutorial>& kinds, int startIndex = -1,
               const std::function<void(CinematicController&, std::vector<CinematicAssistant*>&)>& configure = {}) {
        h.Load([&](engine::Scene&) {
            Object* root = Object::CreateUI("Cinematic");
            root->SetActive(false);
            control = root->AddComponent<CinematicController>();
            control->misionIndex = startIndex;
            Object* speech = Object::CreateUI("Dialogue", root);
            speech->AddComponent<engine::Text>();
            control->dialogue = speech->AddComponent<TypingText>();
            control->dialogue->invokeActionAtEnd = true;
            control->dialogue->speedText = 0.1f;
            for (size_t i = 0; i < kinds.size(); ++i) {
                CinematicAssistant* step = control->InstanciateAssitant();
                step->missionType = kinds[i];
                step->OnCompletedMission.AddListener([this, i] { reports.push_back(int(i)); });
                steps.push_back(step);
            }
            if (configure) configure(*control, steps);
        });
        h.Step();
    }
    // The steps shown now, as a string of 0 and 1.
    std::string Shown() const {
        std::string s;
        for (auto* step : steps) s += step->GetObject()->ActiveSelf() ? '1' : '0';
        return s;
    }
    void Run(float seconds) { h.RunFor(seconds, 0.01f); }

    engine::testing::Harness h;
    CinematicController* control = nullptr;
    std::vector<CinematicAssistant*> steps;
    std::vector<int> reports;
};

TEST_F(Cinematic, StepsShowOneAtATimeEachTheReportDelayAfterTheOneBeforeEnded) {
    Build({TypeMisionTutorial::None, TypeMisionTutorial::None, TypeMisionTutorial::None});
    EXPECT_EQ(steps[1]->GetObject()->name, "a1") << "steps are named after their place";
    control->GetObject()->SetActive(true);
    Run(0.02f);
    EXPECT_EQ(Shown(), "000") << "the first step waits 0.03 s";
    Run(0.02f);
    EXPECT_EQ(Shown(), "100");
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        steps[size_t(k)]->MisionFinished();
        Run(0.55f);
        EXPECT_EQ(reports.size(), size_t(k)) << "the report comes 0.6 s after the end";
        Run(0.1f);
        EXPECT_EQ(reports.size(), size_t(k + 1));
        EXPECT_EQ(Shown(), k == 0 ? "010" : k == 1 ? "001" : "000");
    }
    EXPECT_EQ(reports, (std::vector<int>{0, 1, 2}));
    control->NextMision();
    EXPECT_EQ(Shown(), "000") << "an advance past the last step is ignored";
    EXPECT_EQ(control->misionIndex, 2);
}

TEST_F(Cinematic, EachKindEndsOnItsOwnConditionOnly) {
    struct Case {
        TypeMisionTutorial kind;
        std::function<void(CinematicAssistant&)> meet;
    };
    engine::Button* button = nullptr;
    TypingText* typing = nullptr;
    AnimationUIController* picture = nullptr;
    engine::InputField* field = nullptr;
    Build({TypeMisionTutorial::buttonClicked, TypeMisionTutorial::textCompleted, TypeMisionTutorial::dialogue,
           TypeMisionTutorial::animationCompleted, TypeMisionTutorial::textEquals},
          -1, [&](CinematicController& c, std::vector<CinematicAssistant*>& s) {
              button = Object::CreateUI("Continue", s[0]->GetObject())->AddComponent<engine::Button>();
              s[0]->buttonMision = button;
              Object* line = Object::CreateUI("Line", s[1]->GetObject());
              line->AddComponent<engine::Text>();
              typing = line->AddComponent<TypingText>();
              typing->invokeActionAtEnd = typing->starOnAwake = true;
              typing->speedText = 0.1f;
              s[1]->typingObject = typing;
              s[1]->textToShow = "Hola";
              Object* image = Object::CreateUI("Character", c.GetObject());
              image->AddComponent<engine::Image>();
              picture = image->AddComponent<AnimationUIController>();
              s[3]->animatorControl = picture;
              s[3]->animationsMission = {
                  {.animationType = TypeAnimation::Move, .targetPosition = {100, 0, 0}, .timeAnimation = 0.5f},
                  {.animationType = TypeAnimation::Move, .targetPosition = {300, 0, 0}, .timeAnimation = 0.5f, .playOnAwake = true},
              };
              field = Object::CreateUI("Word", s[4]->GetObject())->AddComponent<engine::InputField>();
              s[4]->fieldTextMision = field;
              s[4]->textEquivalent = "Calma";
          });
    control->GetObject()->SetActive(true);
    Run(0.05f);

    // 0: the button.
    EXPECT_EQ(Shown(), "10000");
    Run(2.0f);
    EXPECT_EQ(Shown(), "10000") << "nothing but its button ends it";
    button->onClick.Invoke();
    button->onClick.Invoke();  // a second click before the report counts nothing
    Run(0.7f);
    EXPECT_EQ(Shown(), "01000");
    EXPECT_EQ(reports, (std::vector<int>{0}));

    // 1: its own typing text types the step's text, and its end ends the step.
    Run(0.45f);
    EXPECT_EQ(typing->textCompo()->text, "Hola");
    EXPECT_EQ(Shown(), "01000");
    Run(0.7f);
    EXPECT_EQ(Shown(), "00100");

    // 2: the controller's dialogue line.
    Run(2.0f);
    EXPECT_EQ(Shown(), "00100");
    control->dialogue->StartAnimation("Respira");
    Run(0.75f + 0.65f);
    EXPECT_EQ(Shown(), "00010");

    // 3: the shared picture plays the step's own list; the step ends with its last move.
    ASSERT_EQ(picture->GetList().size(), 2u);
    Run(0.25f);
    const float x = picture->GetRectTransform()->anchoredPosition.x;
    EXPECT_GT(x, 0);
    EXPECT_LT(x, 100) << "in the first move";
    Run(0.8f);
    EXPECT_FLOAT_EQ(picture->GetRectTransform()->anchoredPosition.x, 300);
    EXPECT_EQ(Shown(), "00010") << "the report follows the last move";
    Run(0.6f);
    EXPECT_EQ(Shown(), "00001");

    // 4: the typed word, exactly and only once.
    field->SetText("calma");
    Run(1.0f);
    EXPECT_EQ(Shown(), "00001") << "the match is case-sensitive";
    field->SetText("Calma");
    Run(0.1f);
    EXPECT_TRUE(steps[4]->misionCompleted);
    Run(2.0f);
    EXPECT_EQ(Shown(), "00000");
    EXPECT_EQ(reports, (std::vector<int>{0, 1, 2, 3, 4})) << "each step reports once, however long its text stays equal";
}

TEST_F(Cinematic, SetIndexMissionWithRewindRestartsAtThatStepAndASkipStepEndsTheSequence) {
    Build({TypeMisionTutorial::None, TypeMisionTutorial::None, TypeMisionTutorial::None}, -1,
          [](CinematicController& c, std::vector<CinematicAssistant*>& s) {
              c.rewindAtEnd = true;
              s[2]->forSkip = true;
          });
    control->SetIndexMission(steps[2]);
    EXPECT_EQ(control->misionIndex, 1);
    EXPECT_EQ(control->bufferMissionIndex, 1);
    control->GetObject()->SetActive(true);
    Run(0.05f);
    EXPECT_EQ(Shown(), "001");
    steps[2]->MisionFinished();
    Run(0.7f);
    EXPECT_EQ(Shown(), "000");
    EXPECT_EQ(reports, (std::vector<int>{2})) << "the skip step still reports";

    // Shown again: from the restart point, not after the last step shown.
    control->GetObject()->SetActive(false);
    control->GetObject()->SetActive(true);
    Run(0.05f);
    EXPECT_EQ(Shown(), "001");
}

TEST_F(Cinematic, AStepAlreadyCompletedFinishesAtOnceAndAStepWithoutItsReferenceStays) {
    Build({TypeMisionTutorial::textEquals, TypeMisionTutorial::buttonClicked, TypeMisionTutorial::None}, -1,
          [](CinematicController&, std::vector<CinematicAssistant*>& s) { s[0]->misionCompleted = true; });
    control->GetObject()->SetActive(true);
    Run(0.05f);
    EXPECT_EQ(Shown(), "100");
    Run(0.7f);
    EXPECT_EQ(Shown(), "010");
    Run(5.0f);
    EXPECT_EQ(Shown(), "010") << "a button step without its button cannot end by itself";
    steps[1]->SelfDestroy();
    h.Step(2);
    EXPECT_EQ(control->missionAnimations.size(), 2u);
}

} // namespace
} // namespace halden
