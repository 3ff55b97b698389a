/*
 * Builds a questionnaire's screen from loaded data: introduction, yes/no questions, result with a
 * thermometer, and help lines, as panels of one canvas that are switched on and off. A chosen
 * toggle goes to QuestionBehaviour; the score is kept by a FactorController, and the Thermometer's
 * range events set the advice text, the bulb's colour and the help button. The questionnaire is
 * picked beforehand with ChooseQuestionnaire and read once while building. A time per question
 * above zero adds a dial, a Next button and a QuestionWithTimer; otherwise each answer submits
 * itself. Most of the wiring comes last, when the objects it binds exist.
 */
#include "app/scenes/QuestionnaireScene.h"

#include "app/Theme.h"
#include "app/scenes/SceneNames.h"
#include "app/ui/UiKit.h"
#include "assessment/FactorController.h"
#include "assessment/QuestionBehaviour.h"
#include "assessment/QuestionCounter.h"
#include "assessment/QuestionWithTimer.h"
#include "assessment/Questionnaire.h"
#include "assessment/ResultSetter.h"
#include "assessment/Thermometer.h"
#include "assessment/TimerDisplay.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "platform/content/Content.h"
#include "platform/system/UrlOpener.h"
#include "shell/BackClosable.h"
#include "shell/ButtonBack.h"
#include "shell/CurrentPanelTracker.h"
#include "shell/SceneLoader.h"

namespace halden {

using namespace engine;
using platform::Content;

namespace {

// The choice lives in a function-local static, so it outlasts the change of scene between choosing
// and building. Callers get a reference and write through it.
std::string& Chosen() {
    static std::string id;
    return id;
}

// These three colour both the thermometer's fill and its bulb, so the two parts match; green comes
// from Color::Green() in both places.
constexpr Color kYellow = Color::FromRgb(0xF2C94C);
constexpr Color kOrange = Color::FromRgb(0xF2994A);
constexpr Color kRed = Color::FromRgb(0xEB5757);

// The thermometer: a tube whose fill rises from the bottom, and the face of the range beside it,
// drawn in the result panel; its logic (with the score keeper) on `logic`, which is shown from the
// start, so that it follows every answer while the result panel is still hidden.
Thermometer* BuildThermometer(Object* parent, Object* logic, const Questionnaire& q) {
    Object* o = Object::CreateUI("Thermometer", parent);
    o->GetRectTransform()->sizeDelta = {theme::contentWidth, 620};
    Image* tube = ui::Card(o, "Tube", Color::Lerp(theme::background, theme::textMuted, 0.15f));
    ui::Place(tube->GetObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {-160, 40}, {150, 520});
    Object* fillObject = Object::CreateUI("Fill", tube->GetObject());
    // An inset of 22 on each side leaves the fill 106 by 476 inside the 150 by 520 tube, so a rim
    // of the tube stays visible.
    ui::Stretch(fillObject, 22, 22, 22, 22);
    auto* fill = fillObject->AddComponent<Image>();
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Vertical;
    fill->fillOrigin = Image::FillOrigin::Bottom;
    fill->raycastTarget = false;
    fill->color = Color::Green();
    fill->SetFillAmount(0);
    Image* bulb = ui::Picture(o, "Bulb", ui::CircleSprite(), {210, 210});
    // The tube is centred at 40 and 520 high, so it ends at -220. The bulb's centre at -230 with
    // the same x puts its upper half over that end and joins the shapes.
    ui::Place(bulb->GetObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {-160, -230}, {210, 210});
    bulb->color = Color::Lerp(theme::background, theme::textMuted, 0.15f);
    Image* faceBack = ui::Picture(o, "FaceBack", ui::CircleSprite(), {300, 300});
    ui::Place(faceBack->GetObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {170, 40}, {300, 300});
    faceBack->color = theme::surface;
    Image* face = ui::Picture(faceBack->GetObject(), "Face", Assets::Emoji("😊"));
    ui::Stretch(face->GetObject(), 40, 40, 40, 40);

    auto* slider = logic->AddComponent<Slider>();
    // Only code may move the slider, never the student's finger. It shares its object with the
    // score keeper and the thermometer and is added before the latter.
    slider->interactable = false;
    slider->direction = Slider::Direction::BottomToTop;
    auto* t = logic->AddComponent<Thermometer>();
    t->frog = face;
    t->imageFillThermometer = fill;
    t->greenAlertSprite = Assets::Emoji("😊");
    t->yellowAlertSprite = Assets::Emoji("😐");
    t->orangeAlertSprite = Assets::Emoji("😟");
    t->redAlertSprite = Assets::Emoji("😰");
    // The limits come from the questionnaire's data, so each questionnaire has its own ranges.
    // After a failed load they are the defaults of an empty Questionnaire.
    t->thresholdYellow = q.thresholdYellow;
    t->thresholdOrange = q.thresholdOrange;
    t->thresholdRed = q.thresholdRed;
    t->colorYellow = kYellow;
    t->colorOrange = kOrange;
    t->colorRed = kRed;
    return t;
}

// The help lines: each button dials its number; a device that cannot dial says so.
void HelpLine(Object* column, const std::string& name, const std::string& label, const std::string& number, Text* message) {
    Button* b = ui::Button(column, name, label, ui::ButtonStyle::Secondary, {860, theme::buttonHeight});
    // Held as a Ref and not as a plain pointer, because the answer to the call can arrive after
    // the label is gone; it is tested before use.
    Ref<Text> shown = message;
    // The listener lives on the button's column, so the button is there whenever it runs; the
    // answer belongs to the button and is dropped if the screen is gone by then.
    b->onClick.AddListener(column, [b, number, shown](Object&) {
        auto opened = platform::UrlOpener::Instance().OpenURL("tel://" + number);
        opened.Then(b, [shown](const engine::Result<void>& r) {
            if (!r.Ok())
                if (Text* t = shown.Get()) t->SetText(Content::Text("assessment.help.dialFailed"));
        });
    });
}

} // namespace

// Call this before the scene is built, since a later choice does not change a screen already
// shown. The id is not checked here; an unknown one surfaces as a failed load.
void ChooseQuestionnaire(std::string id) { Chosen() = std::move(id); }

// With nothing chosen, the first known id is taken and also stored, so later calls give the same
// one. If there are no ids at all, the empty choice is returned and the load has to deal with it.
const std::string& ChosenQuestionnaire() {
    if (Chosen().empty()) {
        auto ids = Questionnaire::Ids();
        if (!ids.empty()) Chosen() = ids.front();
    }
    return Chosen();
}

void BuildQuestionnaireScene(Scene&) {
    Object::Create("Main Camera")->tag = "MainCamera";
    Object* canvas = ui::Canvas();
    ui::Background(canvas, theme::background);
    canvas->AddComponent<CurrentPanelTracker>();

    // A failed load still gives a complete screen: the error is logged, an empty Questionnaire
    // stands in, title and introduction use general texts, and Start is disabled so that a quiz
    // without questions cannot be opened.
    auto loaded = Questionnaire::Load(ChosenQuestionnaire());
    if (!loaded.Ok()) engine::LogError(loaded.ErrorText());
    const Questionnaire q = loaded.Ok() ? loaded.Value() : Questionnaire{};
    // This flag picks one of two flows. At 0 seconds an answer is submitted as soon as it is
    // chosen; above 0 the student confirms with Next while the dial runs. Dial, Next and
    // QuestionWithTimer exist only in the second, so their pointers stay null in the first.
    const bool timed = q.secondsPerQuestion > 0;

    Object* score = Object::CreateUI("Score", canvas);
    auto* keeper = score->AddComponent<FactorController>();

    // ---- introduction ----
    Object* intro = ui::AsColumn(ui::Panel(canvas, "Intro"), {.top = 260});
    ui::Picture(intro, "Picture", Assets::Emoji("🌡️"), {300, 300});
    ui::Gap(intro, 60);
    ui::Label(intro, "Title", loaded.Ok() ? q.title : Content::Text("assessment.panel.title"),
              {.size = theme::fontTitle, .color = theme::primaryDark, .bold = true, .box = {theme::contentWidth, 220}});
    ui::Label(intro, "Text", loaded.Ok() ? q.intro : Content::Text("assessment.panel.intro"),
              {.size = theme::fontBody, .color = theme::text, .alignment = TextAnchor::UpperCenter, .box = {900, 420}});
    if (timed)
        ui::Label(intro, "TimeHint", Content::Text("assessment.question.timeHint"),
                  {.size = theme::fontSmall, .color = theme::textMuted, .box = {900, 120}});
    ui::Gap(intro, 60);
    Button* start = ui::Button(intro, "Start", Content::Text("assessment.question.start"));
    start->interactable = loaded.Ok();

    // ---- the questions ----
    Object* quiz = ui::AsColumn(ui::Panel(canvas, "Quiz", ui::Visibility::Hidden), {.top = 260});
    Text* counter = ui::Label(quiz, "Counter", "", {.size = theme::fontBody, .color = theme::textMuted, .box = {theme::contentWidth, 80}});
    TimerDisplay* dial = nullptr;
    if (timed) {
        Image* ring = ui::Picture(quiz, "Dial", ui::CircleSprite(), {220, 220});
        dial = ring->GetObject()->AddComponent<TimerDisplay>();
        dial->startTime = q.secondsPerQuestion;
        Object* hand = Object::CreateUI("Hand", ring->GetObject());
        // The hand's pivot is its lower end, placed at the centre of the dial, so it turns about
        // the middle. Its length of 96 stays within the dial's radius of 110.
        ui::Place(hand, {0.5f, 0.5f}, {0.5f, 0}, {0, 0}, {10, 96});
        hand->AddComponent<Image>()->color = theme::text;
        dial->pointer = hand->GetTransform();
    }
    ui::Gap(quiz, 60);
    Text* questionText = ui::Label(quiz, "Question", "", {.size = theme::fontHeading, .color = theme::text, .bold = true,
                                                          .minSize = theme::fontBody, .box = {theme::contentWidth, 520}});
    ui::Gap(quiz, 60);
    Object* answers = ui::Row(quiz, "Answers", {theme::contentWidth, 200});
    auto* group = answers->AddComponent<ToggleGroup>();
    // A question begins with neither answer chosen, which the group would not permit if one toggle
    // always had to be on.
    group->allowSwitchOff = true;
    // The object names "Si" and "No" are more than labels: the listener below passes them to
    // SelectAnswer as the answer. They must not be translated or renamed with the visible text,
    // which comes from the content.
    Toggle* yes = ui::ChoiceToggle(answers, "Si", Content::Text("assessment.question.yes"), {460, 200});
    Toggle* no = ui::ChoiceToggle(answers, "No", Content::Text("assessment.question.no"), {460, 200});
    yes->SetGroup(group);
    no->SetGroup(group);
    Button* next = nullptr;
    if (timed) {
        ui::Gap(quiz, 60);
        next = ui::Button(quiz, "Next", Content::Text("assessment.question.next"));
        // Stays off until an answer is chosen; the toggles' listener below switches it.
        next->interactable = false;
    }

    auto* behaviour = quiz->AddComponent<QuestionBehaviour>();
    behaviour->questions = q.questions;
    // Without a timer there is no Next button, so choosing has to submit by itself.
    behaviour->automaticSubmit = !timed;
    behaviour->questionText = questionText;
    behaviour->answerBasicBlockGrp = group;
    auto* count = quiz->AddComponent<QuestionCounter>();
    count->questions = behaviour;
    count->text = counter;
    count->formatKey = "assessment.question.counter";
    QuestionWithTimer* withTimer = nullptr;
    if (timed) {
        withTimer = quiz->AddComponent<QuestionWithTimer>();
        withTimer->timer = dial;
        withTimer->questionsTime = q.secondsPerQuestion;
    }

    // ---- the result ----
    Object* result = ui::AsColumn(ui::Panel(canvas, "Result", ui::Visibility::Hidden), {.top = 240});
    ui::Label(result, "Title", Content::Text("assessment.result.title"),
              {.size = theme::fontTitle, .color = theme::primaryDark, .bold = true, .box = {theme::contentWidth, 110}});
    Thermometer* thermometer = BuildThermometer(result, score, q);
    Text* advice = ui::Label(result, "Advice", "", {.size = theme::fontHeading, .color = theme::text, .bold = true, .box = {theme::contentWidth, 90}});
    behaviour->resultText = advice;
    Text* rangeText = ui::Label(result, "RangeText", "", {.size = theme::fontBody, .color = theme::text,
                                                          .alignment = TextAnchor::UpperCenter, .minSize = theme::fontSmall,
                                                          .box = {theme::contentWidth, 300}});
    Button* askHelp = ui::Button(result, "Help", Content::Text("assessment.result.help"), ui::ButtonStyle::Danger);
    // Hidden at first and shown by the orange and red range events, so a green or yellow result
    // alone does not offer it.
    askHelp->GetObject()->SetActive(false);
    Button* finish = ui::Button(result, "Finish", Content::Text("assessment.result.finish"), ui::ButtonStyle::Secondary);
    ui::Label(result, "Private", Content::Text("assessment.result.private"),
              {.size = theme::fontSmall, .color = theme::textMuted, .box = {theme::contentWidth, 70}});

    // ---- help lines ----
    Object* help = ui::AsColumn(ui::Panel(canvas, "HelpLines", ui::Visibility::Hidden), {.top = 220});
    // The result stays switched on beneath this panel, so the background has to cover it, and
    // closing the help brings the result back without further code.
    help->AddComponent<Image>()->color = theme::background;
    ui::Picture(help, "Picture", Assets::Emoji("🤝"), {220, 220});
    ui::Label(help, "Title", Content::Text("assessment.help.title"),
              {.size = theme::fontTitle, .color = theme::primaryDark, .bold = true, .box = {theme::contentWidth, 110}});
    ui::Label(help, "Text", Content::Text("assessment.help.text"),
              {.size = theme::fontBody, .color = theme::text, .alignment = TextAnchor::UpperCenter, .box = {theme::contentWidth, 360}});
    Text* dialMessage = ui::Label(help, "Message", "", {.size = theme::fontSmall, .color = theme::error, .box = {theme::contentWidth, 70}});
    HelpLine(help, "Line123", Content::Text("assessment.help.emergency"), "123", dialMessage);
    HelpLine(help, "Line155", Content::Text("assessment.help.women"), "155", dialMessage);
    HelpLine(help, "Line141", Content::Text("assessment.help.children"), "141", dialMessage);
    Button* contacts = ui::Button(help, "Contacts", Content::Text("assessment.help.contacts"), ui::ButtonStyle::Primary, {860, theme::buttonHeight});
    Button* closeHelp = ui::Button(help, "Close", Content::Text("assessment.help.close"), ui::ButtonStyle::Quiet, {860, theme::buttonHeight});
    help->AddComponent<BackClosable>();

    // ---- top bar ----
    Button* back = ui::BackButton(canvas);
    ui::Loader(canvas);
    auto* setter = canvas->AddComponent<ResultSetter>();
    // "Terminar" goes back to the questionnaires panel of the home menu.
    setter->panelResultsData = {{"PanelTests", scenes::Menu}};

    // ---- wiring ----
    ui::LeadsBackTo(back, scenes::Menu);
    start->onClick.AddListener(intro, [](Object& o) { o.SetActive(false); });
    start->onClick.AddListener(quiz, [](Object& o) { o.SetActive(true); });

    // A chosen answer locks the other one, so a second tap cannot score the question twice.
    for (Toggle* t : {yes, no}) {
        const std::string name = t->GetObject()->name;
        Ref<Toggle> self = t;
        // In the flow without a timer this Ref is empty, and the listener then skips the button.
        Ref<Button> nextRef = next;
        t->onValueChanged.AddListener(behaviour, [name, self, nextRef](QuestionBehaviour& b, bool on) {
            // Runs when a toggle goes on and when it goes off, so Next follows the group's actual
            // state: choosing "Si" enables it, and clearing the toggles for a new question
            // disables it again. Only switching on continues below.
            if (Button* n = nextRef.Get()) n->interactable = b.answerBasicBlockGrp.Get() && b.answerBasicBlockGrp.Get()->AnyTogglesOn();
            if (!on) return;
            // Locking comes before selecting, because with automatic submit SelectAnswer can end
            // the question at once, and a lock set afterwards could fall on the next one.
            b.DisableTogglesBasic(self.Get());
            b.SelectAnswer(name);
        });
    }
    if (timed) {
        next->onClick.AddListener(withTimer, &QuestionWithTimer::SubmitAnswer);
        // Right and wrong answers lead on in the same way, so both events get the same two
        // listeners. The step to the next question is registered first: after the last question
        // the quiz panel may already be hidden, and the check for an active object then keeps the
        // timer from starting again.
        for (Event<>* e : {&behaviour->onCorrectAnswer, &behaviour->onWrongAnswer}) {
            e->AddListener(behaviour, &QuestionBehaviour::ShowNextQuestion);
            e->AddListener(withTimer, [](QuestionWithTimer& w) {
                if (w.GetObject()->ActiveInHierarchy()) w.UpdateQuestion();
            });
        }
    }
    // The three listeners are registered in the order they are needed: hide the quiz, show the
    // result, then replay the thermometer, whose rise would be missed while its panel is hidden.
    behaviour->onTestCompleted.AddListener(quiz, [](Object& o) { o.SetActive(false); });
    behaviour->onTestCompleted.AddListener(result, [](Object& o) { o.SetActive(true); });
    // The fill rises again from empty where the student sees it.
    behaviour->onTestCompleted.AddListener(keeper, [](FactorController& k) {
        if (Thermometer* t = Thermometer::Instance())
            if (Image* fill = t->imageFillThermometer.Get()) fill->SetFillAmount(0);
        // The score itself does not change. Sending the present factor once more makes the
        // listeners of OnFactorChanged respond again, now from an empty fill.
        k.OnFactorChanged.Invoke(k.Factor());
    });
    // Texts, events and colours are matched by position, green, yellow, orange, red. At index 2
    // the orange text and kOrange are tied to onOrangeEndCallBack, so all three arrays must keep
    // the same order.
    const std::string texts[4] = {q.greenText, q.yellowText, q.orangeText, q.redText};
    Event<>* ranges[4] = {&thermometer->onGreenEndCallBack, &thermometer->onYellowEndCallBack, &thermometer->onOrangeEndCallBack,
                          &thermometer->onRedEndCallBack};
    // The bulb takes the range's colour with the fill.
    Image* bulb = result->Find("Thermometer/Bulb")->GetComponent<Image>();
    const Color bulbColors[4] = {Color::Green(), kYellow, kOrange, kRed};
    for (int i = 0; i < 4; ++i) {
        // Each listener captures its own copy of the text, as the arrays and the questionnaire are
        // locals that end with this function.
        const std::string text = texts[i];
        ranges[i]->AddListener(rangeText, [text](Text& t) { t.SetText(text); });
        const Color color = bulbColors[i];
        ranges[i]->AddListener(bulb, [color](Image& b) { b.color = color; });
    }
    // A high result leads to help.
    for (Event<>* e : {&thermometer->onOrangeEndCallBack, &thermometer->onRedEndCallBack})
        e->AddListener(askHelp->GetObject(), [](Object& o) { o.SetActive(true); });
    // Opening and closing only toggle the help panel, so the score and the result stay as they
    // were.
    askHelp->onClick.AddListener(help, [](Object& o) { o.SetActive(true); });
    closeHelp->onClick.AddListener(help, [](Object& o) { o.SetActive(false); });
    contacts->onClick.AddListener(canvas, [](Object&) {
        if (SceneLoader* l = SceneLoader::Instance()) l->LoadSceneWithFade(scenes::Contacts);
    });
    // Index 0 selects the PanelTests entry set above, with the menu as its scene.
    finish->onClick.AddListener(setter, [](ResultSetter& s) { s.SetPanelName(0); });
}

} // namespace halden
