/*
 * Registers pictures of the self-assessment scenes with Tour, each as a label plus small hooks.
 * The `before` hooks choose which questionnaire the scene will show; the `after` hooks work on the
 * built scene by looking objects up by path and pressing buttons or calling components. The
 * helpers do nothing when a button or the quiz component is not found, so the paths here must
 * match the names the scenes give their objects. Later states are reached by replaying the earlier
 * steps, so the order of the presses inside a hook matters.
 */
#include "app/AssessmentTour.h"

#include "app/Tour.h"
#include "app/scenes/QuestionnaireScene.h"
#include "app/scenes/SceneNames.h"
#include "assessment/QuestionBehaviour.h"
#include "assessment/burnout/AgotamientoDisplay.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

#include <string>

namespace halden {

namespace {

// A path that finds no object, or an object without a Button, is passed over silently: after a
// rename in a scene the picture shows the earlier state and no error appears.
void Press(const std::string& path) {
    if (auto* o = engine::Object::FindByName(path))
        if (auto* b = o->GetComponent<engine::Button>()) b->Press();
}

// Answers every question of the questionnaire on screen, "Si" for the first `yes` of them.
void AnswerAll(int yes) {
    // The intro is left first, as a student would do, before the quiz component is driven
    // directly.
    Press("Canvas/Intro/Start");
    auto* o = engine::Object::FindByName("Canvas/Quiz");
    auto* b = o ? o->GetComponent<QuestionBehaviour>() : nullptr;
    if (!b) return;
    // The loop length comes from the questionnaire itself, so a `yes` above the number of
    // questions simply answers "Si" throughout.
    for (int i = 0; i < int(b->Questions.size()); ++i) {
        // With `yes` = 3 the indexes 0, 1 and 2 get "Si" and the rest "No"; with 0 each answer is
        // "No". The choice is made before it is submitted, and the next question is asked for
        // last.
        b->SelectAnswer(i < yes ? "Si" : "No");
        b->SubmitAnswer();
        b->ShowNextQuestion();
    }
}

// The worry section past its questions, at its activities.
void WorryActivities() {
    auto* canvas = engine::Object::FindByName("Canvas");
    if (!canvas) return;
    // The panels are switched directly instead of answering the questions, so no answers are
    // entered on the way to the activities.
    canvas->Find("Questions")->SetActive(false);
    canvas->Find("Activities")->SetActive(true);
}

} // namespace

void RegisterAssessmentTourScenes() {
    // "pregunta" below has no `before` hook of its own and relies on this choice of questionnaire.
    Tour::RegisterPreparation(scenes::Questionnaire, [] { ChooseQuestionnaire("pareja"); });
    Tour::RegisterVariant(scenes::Questionnaire, {.label = "pregunta", .after = [] { Press("Canvas/Intro/Start"); }});
    Tour::RegisterVariant(scenes::Questionnaire, {.label = "con tiempo", .before = [] { ChooseQuestionnaire("universidad"); },
                                                  .after = [] { Press("Canvas/Intro/Start"); }});
    // No "Si" at all, for the low end of the scale.
    Tour::RegisterVariant(scenes::Questionnaire, {.label = "resultado bajo", .before = [] { ChooseQuestionnaire("hogar"); },
                                                  .after = [] { AnswerAll(0); }});
    Tour::RegisterVariant(scenes::Questionnaire, {.label = "resultado medio", .before = [] { ChooseQuestionnaire("pareja"); },
                                                  .after = [] { AnswerAll(3); }});
    Tour::RegisterVariant(scenes::Questionnaire, {.label = "resultado alto", .before = [] { ChooseQuestionnaire("pareja"); },
                                                  .after = [] { AnswerAll(12); }});
    // The same twelve "Si" as "resultado alto", then one more press: the help button belongs to
    // the result panel, so the questionnaire has to be finished first.
    Tour::RegisterVariant(scenes::Questionnaire, {.label = "líneas de ayuda", .before = [] { ChooseQuestionnaire("pareja"); },
                                                  .after = [] {
                                                      AnswerAll(12);
                                                      Press("Canvas/Result/Help");
                                                  }});

    Tour::RegisterVariant(scenes::Burnout, {.label = "enunciado", .after = [] { Press("Canvas/Intro/Start"); }});
    Tour::RegisterVariant(scenes::Burnout, {.label = "resultados", .after = [] {
                                                Press("Canvas/Intro/Start");
                                                auto* o = engine::Object::FindByName("Canvas/Test");
                                                auto* d = o ? o->GetComponent<Lumo::chatbot::Covid::AgotamientoDisplay>() : nullptr;
                                                if (!d) return;
                                                // Fifteen statements, with the answer cycling
                                                // through 0 to 6: i = 6 chooses 6, i = 7 starts
                                                // again at 0 and i = 14 ends on 0. Each choice is
                                                // made before moving on.
                                                for (int i = 0; i < 15; ++i) {
                                                    d->Choose(i % 7);
                                                    d->inputNext();
                                                }
                                                Press("Canvas/Test/Continue");
                                            }});

    Tour::RegisterVariant(scenes::Worry, {.label = "última pregunta", .after = [] {
                                              // Four steps forward from the first question; the
                                              // field is filled after them so that the text
                                              // belongs to the question then on screen.
                                              for (int i = 0; i < 4; ++i) Press("Canvas/Questions/Controls/Next");
                                              if (auto* o = engine::Object::FindByName("Canvas/Questions/Answer"))
                                                  if (auto* f = o->GetComponent<engine::InputField>()) f->SetText("Dormir un poco más y pedir ayuda.");
                                          }});
    Tour::RegisterVariant(scenes::Worry, {.label = "actividades", .after = [] { WorryActivities(); }});
    Tour::RegisterVariant(scenes::Worry, {.label = "audio guiado", .after = [] {
                                              WorryActivities();
                                              Press("Canvas/Activities/ActivityList/Activity2");
                                          }});
    Tour::RegisterVariant(scenes::Worry, {.label = "medir de nuevo", .after = [] {
                                              WorryActivities();
                                              Press("Canvas/Activities/ActivityList/Activity1");
                                              Press("Canvas/Player1/Done");
                                          }});
    // Repeats the presses of "medir de nuevo" and adds the rating, so a change to that path has to
    // be made in both.
    Tour::RegisterVariant(scenes::Worry, {.label = "cierre", .after = [] {
                                              WorryActivities();
                                              Press("Canvas/Activities/ActivityList/Activity1");
                                              Press("Canvas/Player1/Done");
                                              Press("Canvas/Activities/Measure/Rated");
                                          }});
    Tour::RegisterVariant(scenes::Menu, {.label = "autoevaluaciones", .after = [] { Press("Canvas/Home/More/Tests"); }});
}

} // namespace halden
