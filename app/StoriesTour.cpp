/*
 * Drives the story scenes into the states worth a picture by pressing named buttons as a student
 * would. Where presses alone would take too long or need an answer, it sets the text, the visible
 * rows, the remaining time or the sliders directly. Registration itself touches no scene: Tour
 * stores the lambdas and calls each one after the scene has run its first second, then runs half a
 * second more before the picture is taken.
 */
#include "app/StoriesTour.h"

#include "app/Tour.h"
#include "app/scenes/SceneNames.h"
#include "chat/TypingAnimator.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "games/stories/PracticaPareja2/Manager.h"
#include "games/stories/PracticaPareja2/Password.h"
#include "games/stories/ResponseReveal.h"

#include <string>

namespace halden {

namespace {

using engine::Object;

// Looks the object up again for each press, so nothing is held over from before the previous one.
// A path that is not found, or has no Button, is skipped silently: the picture is still written,
// only without the change. No frame runs between presses.
void Press(const std::string& path, int times = 1) {
    for (int i = 0; i < times; ++i)
        if (auto* o = Object::FindByName(path))
            if (auto* b = o->GetComponent<engine::Button>()) b->Press();
}

void WholeGriefPage() {
    auto* o = Object::FindByName("Canvas/Pages");
    if (!o) return;
    // The animation is stopped before the full string is set; otherwise a later frame could go on
    // typing over it. The animators are taken from the whole Pages object, not from one chosen
    // page.
    for (auto* typing : o->GetComponentsInChildren<TypingAnimator>()) {
        typing->StopAnimation();
        if (engine::Text* t = typing->textCompo()) t->SetText(typing->fullString);
    }
}

// Every response of the story shown, with its open answers, as after the last request.
void RevealAll(const std::string& story) {
    auto* o = Object::FindByName(story);
    auto* reveal = o ? o->GetComponent<ResponseReveal>() : nullptr;
    if (!reveal) return;
    // Switches the rows on directly instead of requesting the responses one after another, then
    // hides the button, as nothing is left to ask for. Without a ResponseReveal the story is left
    // as it was.
    if (Object* content = o->Find("Scroll/Viewport/Content"))
        for (int i = 0; i < content->ChildCount(); ++i) content->GetChild(i)->SetActive(true);
    if (Object* button = reveal->btnResponder.Get()) button->SetActive(false);
}

// Null when the canvas or its Manager is absent, so callers test the result before setting the
// time.
lumo::PracticaPareja2::Manager* Challenge() {
    auto* o = Object::FindByName("Canvas");
    return o ? o->GetComponent<lumo::PracticaPareja2::Manager>() : nullptr;
}

} // namespace

// Each variant gets a newly built scene, so its lambda repeats the presses that lead to its state,
// even when the variant before it made the same ones.
void RegisterStoriesTourScenes() {
    Tour::RegisterVariant(scenes::Comics, {.label = "página", .after = [] { Press("Canvas/List/Viewport/Content/Open examen"); }});
    Tour::RegisterVariant(scenes::Comics, {.label = "despedida", .after = [] {
                                               Press("Canvas/List/Viewport/Content/Open ruptura");
                                               Press("Canvas/Comic ruptura/Next", 7);
                                           }});
    Tour::RegisterVariant(scenes::Comics, {.label = "líneas de ayuda", .after = [] {
                                               Press("Canvas/List/Viewport/Content/Open soledad");
                                               Press("Canvas/Comic soledad/Help");
                                           }});

    Tour::RegisterVariant(scenes::Grief, {.label = "página entera", .after = [] {
                                              Press("Canvas/Next", 3);
                                              WholeGriefPage();
                                          }});
    Tour::RegisterVariant(scenes::Grief, {.label = "actividades", .after = [] {
                                              Press("Canvas/Next", 6);
                                              Press("Canvas/Fin");
                                          }});
    Tour::RegisterVariant(scenes::Grief, {.label = "actividad", .after = [] {
                                              Press("Canvas/Next", 6);
                                              Press("Canvas/Fin");
                                              Press("Canvas/Activities/Activity carta");
                                          }});

    Tour::RegisterVariant(scenes::Decisions, {.label = "situación", .after = [] {
                                                  Press("Canvas/List/Viewport/Content/Open trabajo_grupo");
                                              }});
    Tour::RegisterVariant(scenes::Decisions, {.label = "respuestas", .after = [] {
                                                  Press("Canvas/List/Viewport/Content/Open trabajo_grupo");
                                                  RevealAll("Canvas/Story trabajo_grupo");
                                              }});
    Tour::RegisterVariant(scenes::Decisions, {.label = "un amigo en riesgo", .after = [] {
                                                  Press("Canvas/List/Viewport/Content/Open amigo");
                                                  RevealAll("Canvas/Story amigo");
                                              }});

    Tour::RegisterVariant(scenes::Couple, {.label = "reto", .after = [] { Press("Canvas/Intro/Play"); }});
    Tour::RegisterVariant(scenes::Couple, {.label = "humo", .after = [] {
                                               Press("Canvas/Intro/Play");
                                               // Set after Play, so that starting the challenge
                                               // cannot overwrite it. Half a second of frames
                                               // follows: counted down in seconds, 4.2 stands near
                                               // 3.7 in the picture.
                                               if (auto* m = Challenge()) m->tiempoSegundos = 4.2f;
                                           }});
    Tour::RegisterVariant(scenes::Couple, {.label = "ganaste", .after = [] {
                                               Press("Canvas/Intro/Play");
                                               auto* o = Object::FindByName("Canvas/Locks");
                                               auto* lock = o ? o->GetComponent<lumo::PracticaPareja2::Password>() : nullptr;
                                               if (!lock) return;
                                               // Copies the lock's own answers to the sliders, so
                                               // the win still holds if the answers change. Both
                                               // vectors are read at the same index: correctPass
                                               // needs at least as many entries as pass.
                                               for (size_t i = 0; i < lock->pass.size(); ++i)
                                                   if (auto* s = lock->pass[i].Get()) s->SetValue(float(lock->correctPass[i]));
                                           }});
    Tour::RegisterVariant(scenes::Couple, {.label = "perdiste", .after = [] {
                                               Press("Canvas/Intro/Play");
                                               // 0.1 s is about six frames of 1/60 s, well inside
                                               // the thirty that follow, so the time can run out
                                               // before the picture.
                                               if (auto* m = Challenge()) m->tiempoSegundos = 0.1f;
                                           }});
}

} // namespace halden
