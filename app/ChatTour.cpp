/*
 * Registers the tour's pictures of the get-to-know-you chat and of the exhaustion section. For the
 * first, a shared flag decides whether the introduction is shown, and the hooks then press the
 * answers one after another by path. Each answer leads to the next step, so the lists follow the
 * order of the conversation. A press or a text for an object that is not found is skipped without
 * a message.
 */
#include "app/ChatTour.h"

#include "app/Tour.h"
#include "app/scenes/MeetScene.h"
#include "app/scenes/SceneNames.h"
#include "chat/covid/ManagerUI.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

#include <initializer_list>
#include <string>

namespace halden {

namespace {

// Looks the button up at the moment of the press, so it can find one created by the press before
// it.
void Press(const std::string& path) {
    if (auto* o = engine::Object::FindByName(path))
        if (auto* b = o->GetComponent<engine::Button>()) b->Press();
}

// Replaces the field's text directly; nothing is sent until a button is pressed.
void Type(const std::string& path, const std::string& text) {
    if (auto* o = engine::Object::FindByName(path))
        if (auto* f = o->GetComponent<engine::InputField>()) f->SetText(text);
}

// The get-to-know-you chat answered up to (not including) the step after `steps`.
void Answer(std::initializer_list<const char*> steps) {
    // The paths are given below the answers panel: "Age/Row1/A2" presses
    // "Canvas/Answers/Age/Row1/A2".
    for (const char* path : steps) Press(std::string("Canvas/Answers/") + path);
}

} // namespace

void RegisterChatTourScenes() {
    // The function gives access to the flag itself, so it can be assigned. Setting it here undoes
    // the false left by the conversation variants.
    Tour::RegisterPreparation(scenes::Meet, [] { MeetIntroPending() = true; });
    Tour::RegisterVariant(scenes::Meet, {.label = "presentación", .before = [] { MeetIntroPending() = true; }, .after = [] {
                                             Press("Canvas/Intro/a2/Continue");
                                         }});
    // The flag is false, so the chat opens without the introduction and the first answer can be
    // pressed at once.
    Tour::RegisterVariant(scenes::Meet, {.label = "conversación", .before = [] { MeetIntroPending() = false; }, .after = [] {
                                             Answer({"Greeting/Row0/A0", "Age/Row1/A2", "Gender/Row1/A2"});
                                         }});
    // Eight choices lead to the motivation, which is typed and sent. The nickname is typed but not
    // sent, which keeps that step on screen for the picture.
    Tour::RegisterVariant(scenes::Meet, {.label = "apodo", .before = [] { MeetIntroPending() = false; }, .after = [] {
                                             Answer({"Greeting/Row1/A2", "Age/Row0/A1", "Gender/Row0/A0", "Occupation/Row0/A0",
                                                     "Model/Row1/A2", "Values/Row4/A8", "Imagined/Row0/A0", "Balance/Row0/A1"});
                                             Type("Canvas/Answers/Motivation/Field", "Aprender cosas nuevas y mi familia");
                                             Press("Canvas/Answers/Motivation/Send");
                                             Type("Canvas/Answers/Nickname/Field", "Vale");
                                         }});

    Tour::RegisterVariant(scenes::Exhaustion, {.label = "test", .after = [] { Press("Canvas/Home/Test"); }});
    // The test is ended through its manager before the button on the home panel is pressed, and
    // the topic comes last because it is inside the panel that button opens.
    Tour::RegisterVariant(scenes::Exhaustion, {.label = "y ahora qué hago", .after = [] {
                                                   if (auto* c = engine::Object::FindByName("Canvas"))
                                                       if (auto* m = c->GetComponent<lumo::Covid::ManagerUI>()) m->EndTest();
                                                   Press("Canvas/Home/YAhoraQue");
                                                   Press("Canvas/PanelYAhoraQue/Answers/Topics/Topic2");
                                               }});
    Tour::RegisterVariant(scenes::Exhaustion, {.label = "organizándome", .after = [] {
                                                   Press("Canvas/Home/Organizandome");
                                               }});
}

} // namespace halden
