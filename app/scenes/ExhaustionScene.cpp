/*
 * Builds one screen with a home panel and three hidden activity panels, swapped by switching them
 * on and off. Opening an activity calls its ManagerUI method, hides the home and shows the panel;
 * closing calls General, hides the panel and shows the home again. The arrow, the back key and the
 * finish buttons leave an activity through the onClick of its hidden Close button, so they share
 * one path. The two chats are assembled here from answer panels and model bubbles handed to their
 * chat components, while the test comes from BuildBurnoutTest.
 */
#include "app/scenes/ExhaustionScene.h"

#include "app/Theme.h"
#include "app/scenes/BurnoutScene.h"
#include "app/scenes/ChatLayout.h"
#include "app/scenes/SceneNames.h"
#include "app/ui/UiKit.h"
#include "chat/ChatBubbles.h"
#include "chat/covid/Gamemanager.h"
#include "chat/covid/ManagerUI.h"
#include "chat/covid/RespuestasChatbotCovid.h"
#include "chat/covid/TextButton.h"
#include "chat/covid/Textos.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "platform/content/Content.h"
#include "shell/ButtonBack.h"
#include "shell/CurrentPanelTracker.h"
#include "shell/SceneLoader.h"

namespace halden {

using namespace engine;
using namespace Lumo::chatbot::Covid;
using lumo::Covid::ManagerUI;
using platform::Content;

namespace {

// Height of the answer area under a chat. It goes to both the message list and the answer area, so
// the two are laid out against the same edge, and the keyword chat's notice stands 10 above it, at
// 570.
constexpr float kAnswerArea = 560;
constexpr Vector2 kActivitySize{theme::contentWidth, 220};

// The loader is looked up at the press, not while the scene is built, as the buttons are wired
// before ui::Loader runs. Without an instance the press does nothing.
void Open(const char* scene) {
    if (SceneLoader* l = SceneLoader::Instance()) l->LoadSceneWithFade(scene);
}

// One activity of the section: a card-sized button with its picture, name and line.
Button* Activity(Object* column, const std::string& name, const char* emoji, const char* titleKey, const char* textKey) {
    Button* b = ui::Button(column, name, "", ui::ButtonStyle::Secondary, kActivitySize);
    Object* o = b->GetObject();
    // The button's own label is switched off because separate title and text labels take its
    // place. The picture spans 36 to 156 from the left and both labels start at 190. From the top,
    // the title takes 28 to 104 and the text 108 to 200, leaving 20 of the 220 below.
    if (Object* label = o->FindChild("Label")) label->SetActive(false);
    Image* icon = ui::Picture(o, "Icon", Assets::Emoji(emoji));
    ui::Place(icon->GetObject(), {0, 0.5f}, {0, 0.5f}, {36, 0}, {120, 120});
    Text* title = ui::Label(o, "Title", Content::Text(titleKey), {.size = theme::fontBody, .color = theme::text, .bold = true,
                                                                  .alignment = TextAnchor::MiddleLeft, .minSize = theme::fontSmall});
    ui::Place(title->GetObject(), {0, 1}, {0, 1}, {190, -28}, {kActivitySize.x - 230, 76});
    Text* text = ui::Label(o, "Text", Content::Text(textKey), {.size = theme::fontSmall - 4, .color = theme::textMuted,
                                                               .alignment = TextAnchor::UpperLeft});
    ui::Place(text->GetObject(), {0, 1}, {0, 1}, {190, -108}, {kActivitySize.x - 230, 92});
    return b;
}

// An activity's panel over the section, left with its own close control or the back key.
Object* ActivityPanel(Object* canvas, const std::string& name, Button** close) {
    Object* panel = ui::Panel(canvas, name, ui::Visibility::Hidden);
    panel->AddComponent<Image>()->color = theme::background;
    // The way back is the top bar's arrow and the device's back key; this hidden control is what
    // both press, and what the activity's own finish presses.
    *close = ui::Button(panel, "Close", Content::Text("common.back"), ui::ButtonStyle::Quiet, {300, 110});
    (*close)->GetObject()->SetActive(false);
    // The button is inactive, so it cannot be tapped, but its onClick event still holds the
    // listeners and Invoke runs them. The name "Close" is also how the finish buttons of the two
    // chats find it, so it cannot be renamed here alone.
    ui::ClosesWithBack(panel, *close);
    return panel;
}

// The parent only serves as the listener's target; the lambda ignores it and opens the contacts
// scene, so the student leaves the whole section and not just a panel.
void HelpButton(Object* parent, const char* key, float width = theme::contentWidth) {
    Button* help = ui::Button(parent, "Help", Content::Text(key), ui::ButtonStyle::Secondary, {width, theme::buttonHeight});
    help->onClick.AddListener(parent, [](Object&) { Open(scenes::Contacts); });
}

// "Y ahora ¿qué hago?": a topic, the companion's bubbles, the thanks, the closing.
void RecommendationChat(Object* panel) {
    Object* list = chatlayout::List(panel, kAnswerArea, 320);
    chatlayout::Bubble(list, "Greeting", chatlayout::Side::Companion, Content::Text("chat.recommendation.intro"), false);
    Object* templates = Object::CreateUI("Templates", panel);
    // Switching off the holder hides both model bubbles without touching their own active flags.
    templates->SetActive(false);
    auto* chat = panel->AddComponent<RespuestasChatbotCovid>();
    chat->panelPadre = list;
    chat->burbuja = chatlayout::Bubble(templates, "Lumo", chatlayout::Side::Companion, "", false);
    chat->burbujaUser = chatlayout::Bubble(templates, "Student", chatlayout::Side::Student, "", false);
    Object* area = chatlayout::AnswerArea(panel, kAnswerArea);

    Object* topics = chatlayout::AnswerPanel(area, "Topics");
    // The first step has to be both switched on and recorded as the current answer, so that the
    // chat starts from what is on screen.
    topics->SetActive(true);
    chat->RespuestaActual = topics;
    const std::vector<std::string> labels = Content::List("chat.recommendation.topicLabels");
    void (RespuestasChatbotCovid::*choose[])() = {&RespuestasChatbotCovid::Respuesta1Responder, &RespuestasChatbotCovid::Respuesta2Responder,
                                                  &RespuestasChatbotCovid::Respuesta3Responder};
    // The labels come from the content and the methods from the array, so the loop stops at the
    // shorter of the two. With two labels only Topic1 and Topic2 appear; a fourth label would have
    // no method to call and gets no button.
    for (size_t i = 0; i < labels.size() && i < 3; ++i) {
        Button* b = ui::Button(topics, "Topic" + std::to_string(i + 1), labels[i], ui::ButtonStyle::Secondary,
                               {theme::contentWidth, 120});
        b->onClick.AddListener(chat, choose[i]);
        // The label is captured by value: labels is a local vector that is gone when the student
        // taps, and Append gets a pointer to the copy kept in the lambda. This listener is
        // registered between the topic's own method and MultipleAnswers, so the student's words
        // are added before the chat goes on.
        b->onClick.AddListener(chat, [label = labels[i]](RespuestasChatbotCovid& c) {
            ChatBubbles::Append(c, c.burbujaUser.Get(), c.panelPadre.Get(), &label);
        });
        b->onClick.AddListener(chat, &RespuestasChatbotCovid::MultipleAnswers);
    }
    Text* typing = ui::Label(area, "Typing", Content::Text("chat.recommendation.typing"),
                             {.size = theme::fontSmall, .color = theme::textMuted, .alignment = TextAnchor::MiddleLeft});
    // Anchored to the upper edge of the answer area with its own lower edge 6 above it, so the
    // line stands over the buttons and not among them.
    ui::Place(typing->GetObject(), {0.5f, 1}, {0.5f, 0}, {0, 6}, {theme::contentWidth, 60});
    typing->GetObject()->SetActive(false);
    chat->RespuestaUsuario = typing->GetObject();

    Object* thanks = chatlayout::AnswerPanel(area, "Thanks");
    chat->nextAnswer = thanks;
    const std::vector<std::string> thanksLabels = Content::List("chat.recommendation.thanks");
    void (RespuestasChatbotCovid::*pick[])() = {&RespuestasChatbotCovid::RespuestaUserr, &RespuestasChatbotCovid::RespuestaUserr1};
    for (size_t i = 0; i < thanksLabels.size() && i < 2; ++i) {
        Button* b = ui::Button(thanks, "Thanks" + std::to_string(i + 1), thanksLabels[i], ui::ButtonStyle::Secondary,
                               {theme::contentWidth, 120});
        b->onClick.AddListener(chat, pick[i]);
        b->onClick.AddListener(chat, &RespuestasChatbotCovid::MultipleAnswersUser);
    }
    Object* end = chatlayout::AnswerPanel(area, "End");
    chat->fianl = end;
    HelpButton(end, "chat.recommendation.help");
    Button* finish = ui::Button(end, "Finish", Content::Text("chat.recommendation.finish"), ui::ButtonStyle::Primary,
                                {theme::contentWidth, theme::buttonHeight});
    // Looks up the hidden Close button when pressed and runs its listeners, which are added later,
    // in BuildExhaustionScene. Finishing therefore does the same as going back. If no such button
    // is found, nothing happens.
    finish->onClick.AddListener(panel, [](Object& o) {
        if (Object* close = o.FindChild("Close"))
            if (Button* b = close->GetComponent<Button>()) b->onClick.Invoke();
    });
}

// "Organizándome": the keyword chat.
void KeywordChat(Object* panel) {
    Object* list = chatlayout::List(panel, kAnswerArea, 320);
    for (const std::string& line : Content::List("chat.keyword.greeting"))
        chatlayout::Bubble(list, "Greeting", chatlayout::Side::Companion, line, false);
    Object* templates = Object::CreateUI("Templates", panel);
    templates->SetActive(false);
    panel->AddComponent<Textos>();
    auto* chat = panel->AddComponent<Gamemanager>();
    chat->panelPadre = list;
    chat->mensajeA = chatlayout::Bubble(templates, "Lumo", chatlayout::Side::Companion, "", false);
    chat->mensajeR = chatlayout::Bubble(templates, "Student", chatlayout::Side::Student, "", false);
    Object* area = chatlayout::AnswerArea(panel, kAnswerArea);

    // Adds one step of ready-made answers. Steps enter respuestas in the order of the calls, with
    // the typed step and the end appended by hand: Greeting 0, Stimuli 1, Activity 2, Ask 3, Agree
    // 4, Idea 5, End 6. Moving one shifts the index of the steps around it.
    auto buttons = [&](const std::string& name, const char* key) {
        Object* step = chatlayout::AnswerPanel(area, name);
        chat->respuestas.emplace_back(step);
        for (Button* b : chatlayout::AnswerButtons(step, Content::List(key))) {
            auto* answer = b->GetObject()->AddComponent<TextButton>();
            answer->inputText = chatlayout::LabelOf(b);
            // Registered before enviar, so the text of this button is set by the time enviar is
            // called.
            b->onClick.AddListener(answer, [](TextButton& t) { t.setText(t.SentText()); });
            b->onClick.AddListener(chat, &Gamemanager::enviar);
        }
    };
    buttons("Greeting", "chat.keyword.answers.greeting");
    buttons("Stimuli", "chat.keyword.answers.stimuli");
    // The activity the student recommends is answered but kept nowhere: it is not what moves them.
    Object* typed = chatlayout::AnswerPanel(area, "Activity");
    chat->respuestas.emplace_back(typed);
    InputField* field = ui::Field(typed, "Field", {.placeholder = Content::Text("chat.keyword.placeholder"), .characterLimit = 120,
                                                   .size = {theme::contentWidth, theme::fieldSize.y}});
    Button* send = ui::Button(typed, "Send", Content::Text("chat.keyword.send"));
    auto* sender = send->GetObject()->AddComponent<TextButton>();
    sender->inputField = field;
    // An empty field skips setText, so no empty text is set, but the next listener still calls
    // enviar.
    send->onClick.AddListener(sender, [](TextButton& t) {
        if (!t.SentText().empty()) t.setText(t.SentText());
    });
    send->onClick.AddListener(chat, &Gamemanager::enviar);
    buttons("Ask", "chat.keyword.answers.ask");
    buttons("Agree", "chat.keyword.answers.agree");
    buttons("Idea", "chat.keyword.answers.idea");
    Object* end = chatlayout::AnswerPanel(area, "End");
    chat->respuestas.emplace_back(end);
    HelpButton(end, "chat.recommendation.help");
    Button* finish = ui::Button(end, "Finish", Content::Text("chat.keyword.finish"), ui::ButtonStyle::Primary,
                                {theme::contentWidth, theme::buttonHeight});
    finish->onClick.AddListener(panel, [](Object& o) {
        if (Object* close = o.FindChild("Close"))
            if (Button* b = close->GetComponent<Button>()) b->onClick.Invoke();
    });
    Text* aviso = ui::Label(panel, "Aviso", Content::Text("chat.meet.empty"), {.size = theme::fontSmall, .color = theme::error, .bold = true});
    ui::PlaceBottom(aviso->GetObject(), kAnswerArea + 10, {theme::contentWidth, 70});
    aviso->GetObject()->SetActive(false);
    chat->aviso = aviso->GetObject();
}

} // namespace

void BuildExhaustionScene(Scene&) {
    Object::Create("Main Camera")->tag = "MainCamera";
    Object* canvas = ui::Canvas();
    ui::Background(canvas, theme::background);
    canvas->AddComponent<CurrentPanelTracker>();

    // ---- the section's home: its three activities ----
    Object* home = ui::AsColumn(ui::Panel(canvas, "Home"), {.top = 240});
    ui::Picture(home, "Picture", Assets::Emoji("🔋"), {200, 200});
    ui::Label(home, "Intro", Content::Text("chat.section.intro"), {.size = theme::fontSmall, .color = theme::text,
                                                                   .alignment = TextAnchor::UpperCenter, .box = {theme::contentWidth, 220}});
    Button* toTest = Activity(home, "Test", "📝", "chat.section.test.title", "chat.section.test.text");
    Button* toWhatNow = Activity(home, "YAhoraQue", "💡", "chat.section.whatNow.title", "chat.section.whatNow.text");
    Text* locked = ui::Label(home, "Locked", Content::Text("chat.section.whatNow.locked"),
                             {.size = theme::fontSmall - 4, .color = theme::textMuted, .box = {theme::contentWidth, 50}});
    Button* toOrganise = Activity(home, "Organizandome", "📅", "chat.section.organising.title", "chat.section.organising.text");
    ui::Gap(home, 40);
    HelpButton(home, "chat.section.help");

    // ---- the activities ----
    Button* closeTest = nullptr;
    Object* testPanel = ActivityPanel(canvas, "PanelTest", &closeTest);
    BurnoutTestParts test = BuildBurnoutTest(testPanel);
    // The close button was created before the panel's content, so it is moved back to the end of
    // the children, above what was just built. The two chats do the same.
    closeTest->GetObject()->SetAsLastSibling();
    Button* closeWhatNow = nullptr;
    Object* whatNowPanel = ActivityPanel(canvas, "PanelYAhoraQue", &closeWhatNow);
    RecommendationChat(whatNowPanel);
    closeWhatNow->GetObject()->SetAsLastSibling();
    Button* closeOrganise = nullptr;
    Object* organisePanel = ActivityPanel(canvas, "PanelOrganizandome", &closeOrganise);
    KeywordChat(organisePanel);
    closeOrganise->GetObject()->SetAsLastSibling();

    // ---- top bar ----
    Text* header = ui::Label(canvas, "Header", "", {.size = theme::fontHeading, .color = theme::primaryDark, .bold = true});
    // Header and arrow are created after the three panels, whose backgrounds would otherwise cover
    // them.
    ui::PlaceTop(header->GetObject(), 70, {700, 110});
    Button* back = ui::BackButton(canvas);
    ui::Loader(canvas);
    ui::Sounds(canvas, false);

    auto* section = canvas->AddComponent<ManagerUI>();
    section->btnTest = toTest->GetObject();
    section->btnYAhoraQue = toWhatNow->GetObject();
    section->btnOrganizandome = toOrganise->GetObject();
    section->TituloHeader = header;

    // ---- wiring ----
    Event<> toMenu;
    // The listener is added before the event goes into eventsBack, so the entry made from this
    // local event already carries it.
    toMenu.AddListener(canvas, [](Object&) { Open(scenes::Menu); });
    back->GetComponent<ButtonBack>()->eventsBack.emplace_back(toMenu);
    // Wires an activity's button: the ManagerUI method first, then the home off, then the panel
    // on. What the lambda captures by reference is used only during the wiring; the listeners it
    // adds capture nothing.
    auto opens = [&](Button* b, Object* panel, void (ManagerUI::*setHeader)()) {
        b->onClick.AddListener(section, setHeader);
        b->onClick.AddListener(home, [](Object& o) { o.SetActive(false); });
        b->onClick.AddListener(panel, [](Object& o) { o.SetActive(true); });
    };
    opens(toTest, testPanel, &ManagerUI::TestAgotamiento);
    opens(toWhatNow, whatNowPanel, &ManagerUI::AhoraQue);
    opens(toOrganise, organisePanel, &ManagerUI::Organizandome);
    for (Button* close : {closeTest, closeWhatNow, closeOrganise}) {
        close->onClick.AddListener(section, &ManagerUI::General);
        // ActivityPanel created the button directly under its panel, so the parent is the panel to
        // hide and one loop serves all three.
        close->onClick.AddListener(close->GetObject()->Parent(), [](Object& o) { o.SetActive(false); });
        close->onClick.AddListener(home, [](Object& o) { o.SetActive(true); });
    }
    // The end of the test opens the recommendation chat; finishing its results goes back home.
    test.continuar->onClick.AddListener(section, &ManagerUI::EndTest);
    // This hides the line only on the present object; a newly built scene shows it again.
    test.continuar->onClick.AddListener(locked->GetObject(), [](Object& o) { o.SetActive(false); });
    test.finish->onClick.AddListener(closeTest, [](Button& b) { b.onClick.Invoke(); });
    // Called once the header and buttons have been handed over, so the section starts with the
    // same General call that a closing activity makes.
    section->General();
}

} // namespace halden
