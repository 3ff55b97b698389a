/*
 * Builds the burnout test as three sibling panels, introduction, statements and results, and wires
 * the buttons that hide one and show the next. The statements come from burnout.json and go to an
 * AgotamientoDisplay, which runs the series. That runner holds the TestAnswers component of the
 * results panel, whose factor methods are called when the series is closed with Continue.
 * BuildBurnoutTest leaves the finish button unwired, so another screen can hold the same panels.
 * BuildBurnoutScene is one such holder and sends both finish and back to the menu.
 */
#include "app/scenes/BurnoutScene.h"

#include "app/Theme.h"
#include "app/scenes/SceneNames.h"
#include "app/ui/UiKit.h"
#include "assessment/burnout/AgotamientoDisplay.h"
#include "assessment/burnout/TestAnswers.h"
#include "assessment/burnout/TextBtn.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "platform/content/Content.h"
#include "shell/ButtonBack.h"
#include "shell/CurrentPanelTracker.h"
#include "shell/SceneLoader.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace halden {

using namespace engine;
using namespace Lumo::chatbot::Covid;
using platform::Content;

namespace {

// The statements of burnout.json, numbered, and the closing entry that ends the series.
std::vector<TestAgotamiento> Statements() {
    // The list stays empty, without even the closing entry, when the document can't be used.
    // Entries with the wrong shape are skipped one by one, and the rest are kept.
    std::vector<TestAgotamiento> list;
    std::ifstream in(Content::Folder() / "burnout.json", std::ios::binary);
    // The false turns parse exceptions off: a missing or malformed file gives a discarded
    // document, which the next line catches.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.contains("statements") || !doc["statements"].is_array()) return list;
    const auto& items = doc["statements"];
    const std::string total = std::to_string(items.size());
    for (const auto& item : items) {
        // value() with a null default makes a missing key fail is_string() instead of throwing.
        // is_object() has to come first, because value() throws on anything that is not an object.
        if (!item.is_object() || !item.value("text", nlohmann::json()).is_string() || !item.value("type", nlohmann::json()).is_string())
            continue;
        TestAgotamiento t;
        // The number comes from the entries kept so far, before this one is added: with two in the
        // list this statement gets n = 3. A skipped item therefore leaves no gap in n.
        t.Agotamiento.number = Content::Format("burnout.counter", {{"n", std::to_string(list.size() + 1)}, {"total", total}});
        t.Agotamiento.TextoPregunta = item["text"].get<std::string>();
        t.Agotamiento.TipoRespuesta = item["type"].get<std::string>();
        list.push_back(std::move(t));
    }
    list.push_back({});  // the closing entry, never asked
    return list;
}

// One factor's result: its title and its recommendation on a card.
std::pair<Text*, Text*> FactorCard(Object* column, const std::string& name) {
    // Offsets run from the card's upper left corner: the title takes 24 to 104 and the
    // recommendation 112 to 402, inside a height of 420. Both texts start empty and are returned
    // for TestAnswers to hold.
    Image* card = ui::Card(column, name, theme::surface, {theme::contentWidth, 420});
    Text* title = ui::Label(card->GetObject(), "Title", "", {.size = theme::fontHeading, .color = theme::primaryDark, .bold = true,
                                                            .alignment = TextAnchor::MiddleLeft});
    ui::Place(title->GetObject(), {0, 1}, {0, 1}, {48, -24}, {864, 80});
    Text* text = ui::Label(card->GetObject(), "Text", "", {.size = theme::fontSmall, .color = theme::text,
                                                          .alignment = TextAnchor::UpperLeft, .minSize = 26});
    ui::Place(text->GetObject(), {0, 1}, {0, 1}, {48, -112}, {864, 290});
    return {title, text};
}

} // namespace

// Builds widgets first, then the two logic components, then the listeners, since each stage needs
// pointers from the one before. Test and Results start hidden, so the introduction is what shows
// first.
BurnoutTestParts BuildBurnoutTest(Object* canvas) {
    // ---- introduction ----
    Object* intro = ui::AsColumn(ui::Panel(canvas, "Intro"), {.top = 260});
    ui::Picture(intro, "Picture", Assets::Emoji("🔋"), {300, 300});
    ui::Gap(intro, 60);
    ui::Label(intro, "Title", Content::Text("burnout.title"),
              {.size = theme::fontTitle, .color = theme::primaryDark, .bold = true, .box = {theme::contentWidth, 120}});
    ui::Label(intro, "Text", Content::Text("burnout.intro"),
              {.size = theme::fontBody, .color = theme::text, .alignment = TextAnchor::UpperCenter, .box = {900, 420}});
    ui::Gap(intro, 60);
    Button* start = ui::Button(intro, "Start", Content::Text("assessment.question.start"));

    // ---- the statements ----
    Object* test = ui::AsColumn(ui::Panel(canvas, "Test", ui::Visibility::Hidden), {.top = 260});
    Text* number = ui::Label(test, "Number", "", {.size = theme::fontBody, .color = theme::textMuted, .box = {theme::contentWidth, 80}});
    ui::Gap(test, 40);
    Text* statement = ui::Label(test, "Statement", "", {.size = theme::fontHeading, .color = theme::text, .bold = true,
                                                        .minSize = theme::fontBody, .box = {theme::contentWidth, 460}});
    ui::Gap(test, 40);
    Object* valueRow = ui::Row(test, "ValueRow", {theme::contentWidth, 150}, 12);
    auto* group = valueRow->AddComponent<ToggleGroup>();
    // Lets the row stand with no value chosen, which a statement not yet answered needs.
    group->allowSwitchOff = true;
    std::vector<Toggle*> values;
    // Seven toggles of 124 with six gaps of 12 take 940 across. Each one carries its value in a
    // TextBtn, so the listener below doesn't have to read it back from the label.
    for (int v = 0; v <= 6; ++v) {
        Toggle* t = ui::ChoiceToggle(valueRow, "V" + std::to_string(v), std::to_string(v), {124, 150});
        t->SetGroup(group);
        t->GetObject()->AddComponent<TextBtn>()->value = v;
        values.push_back(t);
    }
    Object* legend = ui::Row(test, "Legend", {theme::contentWidth, 70}, 0);
    ui::Label(legend, "Low", Content::Text("burnout.scaleLow"), {.size = theme::fontSmall, .color = theme::textMuted,
                                                                 .alignment = TextAnchor::MiddleLeft, .box = {theme::contentWidth / 2, 70}});
    ui::Label(legend, "High", Content::Text("burnout.scaleHigh"), {.size = theme::fontSmall, .color = theme::textMuted,
                                                                   .alignment = TextAnchor::MiddleRight, .box = {theme::contentWidth / 2, 70}});
    // The written answer's panel starts hidden beside the value row. The runner receives both, as
    // PreguntasInput and PreguntasBtn.
    Object* inputPanel = ui::Panel(test, "Written", ui::Visibility::Hidden);
    InputField* field = ui::Field(inputPanel, "Field", {.placeholder = Content::Text("worry.answerPlaceholder")});
    ui::PlaceCenter(field->GetObject(), theme::fieldSize);
    ui::Gap(test, 60);
    Object* controls = ui::Row(test, "Controls", {theme::contentWidth, theme::buttonHeight});
    // Two buttons of this width and one theme::spacing between them add up to the content width.
    // The results row below uses the same sum.
    Button* backStatement = ui::Button(controls, "Previous", Content::Text("burnout.back"), ui::ButtonStyle::Quiet,
                                       {(theme::contentWidth - theme::spacing) / 2, theme::buttonHeight});
    Button* next = ui::Button(controls, "Next", Content::Text("burnout.next"), ui::ButtonStyle::Primary,
                              {(theme::contentWidth - theme::spacing) / 2, theme::buttonHeight});
    Button* continuar = ui::Button(test, "Continue", Content::Text("burnout.continue"));

    // ---- the results ----
    Object* results = ui::AsColumn(ui::Panel(canvas, "Results", ui::Visibility::Hidden), {.top = 200});
    ui::Label(results, "Title", Content::Text("burnout.result.title"),
              {.size = theme::fontTitle, .color = theme::primaryDark, .bold = true, .box = {theme::contentWidth, 100}});
    auto [agTitle, agText] = FactorCard(results, "Agotamiento");
    auto [ciTitle, ciText] = FactorCard(results, "Cinismo");
    auto [efTitle, efText] = FactorCard(results, "Eficacia");
    ui::Label(results, "Support", Content::Text("burnout.result.support"),
              {.size = theme::fontSmall, .color = theme::textMuted, .box = {theme::contentWidth, 110}});
    Object* endRow = ui::Row(results, "End", {theme::contentWidth, theme::buttonHeight});
    Button* again = ui::Button(endRow, "Again", Content::Text("burnout.result.again"), ui::ButtonStyle::Secondary,
                               {(theme::contentWidth - theme::spacing) / 2, theme::buttonHeight});
    Button* finish = ui::Button(endRow, "Finish", Content::Text("burnout.result.finish"), ui::ButtonStyle::Primary,
                                {(theme::contentWidth - theme::spacing) / 2, theme::buttonHeight});

    // ---- logic ----
    auto* answers = results->AddComponent<TestAnswers>();
    answers->tituloAgotamiento = agTitle;
    answers->textoAgotamiento = agText;
    answers->tituloCinismo = ciTitle;
    answers->textoCinismo = ciText;
    answers->tituloEficacia = efTitle;
    answers->textoEficacia = efText;
    // The fields are filled while the Test panel is still hidden, so they are in place before
    // Start first shows it.
    auto* runner = test->AddComponent<AgotamientoDisplay>();
    runner->testAnswers = answers;
    runner->pregunta = Statements();
    runner->TextoPregunta = statement;
    runner->numerador = number;
    runner->Continuar = continuar->GetObject();
    runner->PreguntasBtn = valueRow;
    runner->PreguntasInput = inputPanel;
    runner->InputFielPregunta = field;
    runner->siguiente = next;
    runner->valores = group;

    // ---- wiring ----
    start->onClick.AddListener(intro, [](Object& o) { o.SetActive(false); });
    start->onClick.AddListener(test, [](Object& o) { o.SetActive(true); });
    for (Toggle* t : values) {
        // The listener holds a Ref and checks it at each call, so it does nothing once the TextBtn
        // is gone. It acts on the switch to on alone: going from 3 to 5 also turns 3 off, and that
        // change must not write a value.
        Ref<TextBtn> button = t->GetObject()->GetComponent<TextBtn>();
        t->onValueChanged.AddListener(runner, [button](AgotamientoDisplay&, bool on) {
            if (TextBtn* b = button.Get(); b && on) b->setText(b->value);
        });
    }
    next->onClick.AddListener(runner, &AgotamientoDisplay::inputNext);
    backStatement->onClick.AddListener(runner, &AgotamientoDisplay::inputBack);
    // Order matters here, as listeners run in the order they were added. SendAnswers comes first,
    // then the panels change over, and last the three factor methods run on the TestAnswers the
    // runner was given.
    continuar->onClick.AddListener(runner, &AgotamientoDisplay::SendAnswers);
    continuar->onClick.AddListener(test, [](Object& o) { o.SetActive(false); });
    continuar->onClick.AddListener(results, [](Object& o) { o.SetActive(true); });
    continuar->onClick.AddListener(answers, [](TestAnswers& a) {
        a.RtaAgotamiento();
        a.RtaCinismo();
        a.RtaEficacia();
    });
    // A new round restarts the runner before its panel is shown again. It goes straight to the
    // statements; the introduction stays hidden.
    again->onClick.AddListener(runner, &AgotamientoDisplay::Iniciar);
    again->onClick.AddListener(results, [](Object& o) { o.SetActive(false); });
    again->onClick.AddListener(test, [](Object& o) { o.SetActive(true); });
    // The finish button has no listener yet, so the caller must add one. Continue is already wired
    // above, and listeners the caller adds to it run after those.
    return {.intro = intro, .continuar = continuar, .finish = finish};
}

// The test is built on the canvas before the back button and the loader, which puts those two
// later among the canvas's children.
void BuildBurnoutScene(Scene&) {
    Object::Create("Main Camera")->tag = "MainCamera";
    Object* canvas = ui::Canvas();
    ui::Background(canvas, theme::background);
    canvas->AddComponent<CurrentPanelTracker>();
    BurnoutTestParts test = BuildBurnoutTest(canvas);

    // ---- top bar ----
    Button* back = ui::BackButton(canvas);
    ui::Loader(canvas);

    ui::LeadsBackTo(back, scenes::Menu);
    // The loader is looked up at the tap, not when the scene is built. Without an instance the tap
    // does nothing.
    test.finish->onClick.AddListener(canvas, [](Object&) {
        if (SceneLoader* l = SceneLoader::Instance()) l->LoadSceneWithFade(scenes::Menu);
    });
}

} // namespace halden
