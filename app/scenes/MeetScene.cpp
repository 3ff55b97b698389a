/*
 * Lays out a chat screen and hands its parts to one Gamemanager: the bubble list, three hidden
 * bubble templates and the answer panels in step order. Button and text steps share one path: a
 * click first puts the answer into a TextButton, then calls Gamemanager::enviar, so the order of
 * the two listeners matters. The introduction is a chain of CinematicController steps on the same
 * canvas, in which the end of a step can start the next spoken line. Its once-per-run flag is the
 * only state this code keeps between two builds of the scene.
 */
#include "app/scenes/MeetScene.h"

#include "app/Theme.h"
#include "app/scenes/ChatLayout.h"
#include "app/scenes/SceneNames.h"
#include "app/ui/UiKit.h"
#include "chat/Gamemanager.h"
#include "chat/TextButton.h"
#include "chat/Textos.h"
#include "chat/TypingAnimator.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "platform/content/Content.h"
#include "shell/AnimationUIController.h"
#include "shell/ButtonBack.h"
#include "shell/CinematicAssistant.h"
#include "shell/CinematicController.h"
#include "shell/SceneLoader.h"

namespace halden {

using namespace engine;
using namespace Lumo::chatbot;
using platform::Content;

// Handed out by reference so that the builder can clear it. The static outlives the scene: a later
// visit in the same run reads false, and a restart of the app begins at true again.
bool& MeetIntroPending() {
    static bool pending = true;
    return pending;
}

namespace {

// Height kept for the answers at the foot of the screen. The bubble list, the answer area and the
// empty-answer notice all take it from here, so they move together when it changes.
constexpr float kAnswerArea = 760;

// Without a loader instance the call does nothing and the student stays on this screen.
void Open(const char* scene) {
    if (SceneLoader* l = SceneLoader::Instance()) l->LoadSceneWithFade(scene);
}

// A step with answer buttons: each passes its label, then the chat sends it.
void ButtonStep(Object* area, Gamemanager* chat, const std::string& name, const char* labelsKey, TypeData type) {
    Object* panel = chatlayout::AnswerPanel(area, name);
    chat->respuestas.emplace_back(panel);
    for (Button* b : chatlayout::AnswerButtons(panel, Content::List(labelsKey))) {
        auto* answer = b->GetObject()->AddComponent<TextButton>();
        // The answer sent is the label read back from the button, so what the student taps and
        // what the chat receives cannot drift apart.
        answer->inputText = chatlayout::LabelOf(b);
        answer->dataType = type;
        // The text has to be set before enviar runs; with the two listeners swapped, the chat
        // would be asked to send before this answer was in place.
        b->onClick.AddListener(answer, [](TextButton& t) { t.setText(t.SentText()); });
        b->onClick.AddListener(chat, &Gamemanager::enviar);
    }
}

// A step with a text field and its send button.
void TextStep(Object* area, Gamemanager* chat, const std::string& name, const char* placeholderKey, int limit, bool nickname) {
    Object* panel = chatlayout::AnswerPanel(area, name);
    chat->respuestas.emplace_back(panel);
    InputField* field = ui::Field(panel, "Field", {.placeholder = Content::Text(placeholderKey), .characterLimit = limit,
                                                   .size = {theme::contentWidth, theme::fieldSize.y}});
    Button* send = ui::Button(panel, "Send", Content::Text("chat.meet.send"));
    auto* sender = send->GetObject()->AddComponent<TextButton>();
    // The text is not known until the click, so the sender holds the field instead of a fixed
    // inputText.
    sender->inputField = field;
    // The nickname differs from other typed answers only in this handler. As with the answer
    // buttons, it has to come before enviar.
    if (nickname) send->onClick.AddListener(sender, &TextButton::TextSendApodo);
    else send->onClick.AddListener(sender, &TextButton::TextSend);
    send->onClick.AddListener(chat, &Gamemanager::enviar);
}

// A character of the introduction: its picture slides in from its side of the screen.
AnimationUIController* Character(Object* parent, const std::string& name, const char* emoji, float x) {
    Image* picture = ui::Picture(parent, name, Assets::Emoji(emoji));
    // Only the sign of x counts here: -220 starts at -900 and 220 at 900. The resting place comes
    // from SlideTo, which uses the same height of 260; if one of the two changed alone, the
    // picture would also move up or down.
    ui::Place(picture->GetObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {x > 0 ? 900.0f : -900.0f, 260}, {300, 300});
    return picture->GetObject()->AddComponent<AnimationUIController>();
}

std::vector<AnimationAssistant> SlideTo(float x) {
    return {{.animationType = TypeAnimation::Move, .targetPosition = {x, 260, 0}, .timeAnimation = 0.6f, .animationCurve = Ease::OutBack}};
}

// The introduction: Lumo and KITO come in and speak; the student goes on with a button and starts
// the chat by typing a word. It can be skipped at any time.
void Introduction(Object* canvas) {
    // The pictures, the speech card and the skip button hang under this panel, so switching it off
    // hides them in one go.
    Object* intro = ui::Panel(canvas, "Intro");
    intro->AddComponent<Image>()->color = theme::background;
    auto* control = intro->AddComponent<CinematicController>();
    control->misionIndex = -1;
    AnimationUIController* lumo = Character(intro, "Lumo", "🤖", -220);
    AnimationUIController* kito = Character(intro, "Kito", "🦉", 220);
    control->imageChar1 = lumo;
    control->imageChar2 = kito;

    Image* card = ui::Card(intro, "Speech", theme::surface, {theme::contentWidth, 360});
    ui::Place(card->GetObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -180}, {theme::contentWidth, 360});
    Text* speaker = ui::Label(card->GetObject(), "Name", "", {.size = theme::fontBody, .color = theme::primaryDark, .bold = true,
                                                               .alignment = TextAnchor::MiddleLeft});
    // The name takes 24 to 94 from the card's top and the line below it 100 to 340, which keeps
    // both inside the height of 360.
    ui::Place(speaker->GetObject(), {0, 1}, {0, 1}, {48, -24}, {600, 70});
    Text* line = ui::Label(card->GetObject(), "Line", "", {.size = theme::fontBody - 4, .color = theme::text, .alignment = TextAnchor::UpperLeft});
    ui::Place(line->GetObject(), {0, 1}, {0, 1}, {48, -100}, {864, 240});
    auto* dialogue = line->GetObject()->AddComponent<TypingAnimator>();
    dialogue->speedText = 0.035f;
    dialogue->invokeActionAtEnd = true;
    // The controller and the say helper below share this animator, so the dialogue steps and the
    // spoken text refer to the same line.
    control->dialogue = dialogue;
    auto* name = speaker->GetObject()->AddComponent<TypingAnimator>();
    name->speedText = 0.05f;
    control->name1 = name;

    const std::vector<std::string> lines = Content::List("chat.intro.lines");
    // Makes the end of a step start a line. Speaker and text are stored in the listener, which
    // runs after this function and its lines vector are gone. An index past the list gives an
    // empty text: with two lines in the content, index 2 says nothing instead of reading out of
    // bounds.
    auto say = [&](CinematicAssistant* step, const char* who, size_t i) {
        step->OnCompletedMission.AddListener(intro, [dialogue = Ref<TypingAnimator>(dialogue), name = Ref<TypingAnimator>(name),
                                                     who = Content::Text(who), text = i < lines.size() ? lines[i] : std::string()](Object&) {
            if (TypingAnimator* n = name.Get()) n->StartAnimation(who);
            if (TypingAnimator* d = dialogue.Get()) d->StartAnimation(text);
        });
    };
    // A step that brings a character from beside the screen to x. It is returned so that say can
    // tie a line to the end of the slide.
    auto slide = [&](AnimationUIController* who, float x) {
        CinematicAssistant* s = control->InstanciateAssitant();
        s->missionType = TypeMisionTutorial::animationCompleted;
        s->animatorControl = who;
        s->animationsMission = SlideTo(x);
        s->delayCompleted = 0.2f;
        return s;
    };
    auto waitForLine = [&] {
        CinematicAssistant* s = control->InstanciateAssitant();
        s->missionType = TypeMisionTutorial::dialogue;
        s->delayCompleted = 0.3f;
        return s;
    };
    auto continueButton = [&] {
        CinematicAssistant* s = control->InstanciateAssitant();
        s->missionType = TypeMisionTutorial::buttonClicked;
        s->delayCompleted = 0.1f;
        Button* b = ui::Button(s->GetObject(), "Continue", Content::Text("chat.intro.continue"));
        ui::PlaceBottom(b->GetObject(), 420, theme::buttonSize);
        s->buttonMision = b;
        return s;
    };
    say(slide(lumo, -220), "chat.intro.lumo", 0);
    waitForLine();
    continueButton();
    say(slide(kito, 220), "chat.intro.kito", 1);
    waitForLine();
    say(continueButton(), "chat.intro.lumo", 2);
    waitForLine();
    CinematicAssistant* word = control->InstanciateAssitant();
    word->missionType = TypeMisionTutorial::textEquals;
    // The word to type is the very text shown as the field's placeholder. It has to fit the limit
    // of 20 characters, or it could not be entered in full.
    word->textEquivalent = Content::Text("chat.intro.wordPlaceholder");
    word->delayCompleted = 0.3f;
    Object* wordColumn = Object::CreateUI("Ask", word->GetObject());
    ui::Place(wordColumn, {0.5f, 0}, {0.5f, 0}, {0, 380}, {theme::contentWidth, 260});
    ui::AsColumn(wordColumn, {.spacing = 16});
    ui::Label(wordColumn, "Hint", Content::Text("chat.intro.wordHint"), {.size = theme::fontSmall, .color = theme::textMuted,
                                                                        .box = {theme::contentWidth, 70}});
    word->fieldTextMision = ui::Field(wordColumn, "Word", {.placeholder = Content::Text("chat.intro.wordPlaceholder"), .characterLimit = 20,
                                                           .alignment = TextAnchor::MiddleCenter});
    // Finishing and skipping end alike: the panel is switched off, not destroyed.
    word->OnCompletedMission.AddListener(intro, [](Object& o) { o.SetActive(false); });

    Button* skip = ui::Button(intro, "Skip", Content::Text("chat.intro.skip"), ui::ButtonStyle::Quiet, {360, theme::buttonHeight});
    ui::PlaceBottom(skip->GetObject(), 160, {360, theme::buttonHeight});
    skip->onClick.AddListener(intro, [](Object& o) { o.SetActive(false); });
    // Ties the back key to the skip button, so that it leaves the introduction rather than the
    // chat.
    ui::ClosesWithBack(intro, skip);
}

} // namespace

void BuildMeetScene(Scene&) {
    Object::Create("Main Camera")->tag = "MainCamera";
    Object* canvas = ui::Canvas();
    ui::Background(canvas, theme::background);
    Text* title = ui::Label(canvas, "Title", Content::Text("chat.meet.title"), {.size = theme::fontHeading, .color = theme::primaryDark, .bold = true});
    ui::PlaceTop(title->GetObject(), 70, {640, 110});

    // ---- the conversation ----
    Object* list = chatlayout::List(canvas, kAnswerArea, 220);
    for (const std::string& line : Content::List("chat.meet.greeting"))
        chatlayout::Bubble(list, "Greeting", chatlayout::Side::Companion, line, false);
    Object* templates = Object::CreateUI("Templates", canvas);
    // The parent is switched off, not the bubbles: they stay out of sight while their own active
    // flags are left alone.
    templates->SetActive(false);
    canvas->AddComponent<Textos>();
    auto* chat = canvas->AddComponent<Gamemanager>();
    chat->panelPadre = list;
    chat->mensajeA = chatlayout::Bubble(templates, "Lumo", chatlayout::Side::Companion, "", false);
    chat->mensajeR = chatlayout::Bubble(templates, "Student", chatlayout::Side::Student, "", false);
    Object* emoji = chatlayout::Bubble(templates, "Emoji", chatlayout::Side::Student, Content::Text("chat.meet.emojiBubble"), false);
    // The search has to include inactive objects, because the bubble sits under the hidden
    // templates.
    if (Text* t = emoji->GetComponentInChildren<Text>(true)) t->fontSize = theme::fontHeading;
    chat->RespuiestaEmoji = emoji;

    // ---- the answers, one panel per step ----
    Object* area = chatlayout::AnswerArea(canvas, kAnswerArea);
    // The calls from here to the end panel fix the order of respuestas: eight button steps at 0 to
    // 7, two text steps at 8 and 9, the end at 10. Moving a call moves its panel in that list.
    // Four button steps carry a data type of their own and the other four go out as Spam.
    ButtonStep(area, chat, "Greeting", "chat.meet.answers.greeting", TypeData::Spam);
    ButtonStep(area, chat, "Age", "chat.meet.answers.age", TypeData::Age);
    ButtonStep(area, chat, "Gender", "chat.meet.answers.gender", TypeData::Gener);
    ButtonStep(area, chat, "Occupation", "chat.meet.answers.occupation", TypeData::Occupation);
    ButtonStep(area, chat, "Model", "chat.meet.answers.model", TypeData::Spam);
    ButtonStep(area, chat, "Values", "chat.meet.answers.values", TypeData::valores);
    ButtonStep(area, chat, "Imagined", "chat.meet.answers.imagined", TypeData::Spam);
    ButtonStep(area, chat, "Balance", "chat.meet.answers.balance", TypeData::Spam);
    TextStep(area, chat, "Motivation", "chat.meet.motivationPlaceholder", 120, false);
    TextStep(area, chat, "Nickname", "chat.meet.nicknamePlaceholder", 30, true);
    Object* end = chatlayout::AnswerPanel(area, "End");
    // The last panel never calls enviar: its two buttons only leave the scene, through the
    // listeners added at the bottom.
    chat->respuestas.emplace_back(end);
    ui::Label(end, "Text", Content::Text("chat.meet.end"), {.size = theme::fontSmall, .color = theme::text, .box = {theme::contentWidth, 200}});
    Button* help = ui::Button(end, "Help", Content::Text("chat.meet.help"), ui::ButtonStyle::Secondary, {theme::contentWidth, theme::buttonHeight});
    Button* finish = ui::Button(end, "Finish", Content::Text("chat.meet.finish"), ui::ButtonStyle::Primary, {theme::contentWidth, theme::buttonHeight});
    Text* aviso = ui::Label(canvas, "Aviso", Content::Text("chat.meet.empty"), {.size = theme::fontSmall, .color = theme::error, .bold = true});
    // Ten units above the answer area, so 770 from the bottom.
    ui::PlaceBottom(aviso->GetObject(), kAnswerArea + 10, {theme::contentWidth, 70});
    aviso->GetObject()->SetActive(false);
    chat->aviso = aviso->GetObject();

    // ---- top bar, introduction, loader ----
    Button* back = ui::BackButton(canvas);
    if (MeetIntroPending()) {
        // Cleared before the introduction is built, so a student who leaves half way does not see
        // it again in this run.
        MeetIntroPending() = false;
        Introduction(canvas);
    }
    ui::Loader(canvas);
    ui::Sounds(canvas, false);

    Event<> toMenu;
    // The back button gets a copy of this local event, so the listener has to be added before the
    // copy is made.
    toMenu.AddListener(canvas, [](Object&) { Open(scenes::Menu); });
    back->GetComponent<ButtonBack>()->eventsBack.emplace_back(toMenu);
    help->onClick.AddListener(canvas, [](Object&) { Open(scenes::Contacts); });
    finish->onClick.AddListener(canvas, [](Object&) { Open(scenes::Menu); });
}

} // namespace halden
