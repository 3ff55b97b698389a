#include "app/scenes/MenuScene.h"

#include "accounts/IncognitoHandler.h"
#include "accounts/NameUser.h"
#include "app/Theme.h"
#include "app/scenes/SceneNames.h"
#include "app/ui/UiKit.h"
#include "calendar/DateDisplay.h"
#include "core/ProgressReader.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/content/Content.h"
#include "shell/ButtonBack.h"
#include "shell/CurrentPanelTracker.h"
#include "shell/MenuHome.h"
#include "shell/SceneLoader.h"

namespace halden {

using namespace engine;
using platform::Content;

namespace {

// One progress area: its name, a bar that fills from the left and the percentage.
void ProgressRow(Object* parent, const std::string& name, const std::string& title, TypePercentageApp area, float top) {
    Image* card = ui::Card(parent, name, theme::surface);
    ui::PlaceTop(card->GetObject(), top, {960, 200});
    Text* label = ui::Label(card->GetObject(), "Title", title, {.size = theme::fontBody, .color = theme::text, .bold = true,
                                                                 .alignment = TextAnchor::MiddleLeft});
    ui::Place(label->GetObject(), {0, 1}, {0, 1}, {48, -24}, {640, 70});
    Text* value = ui::Label(card->GetObject(), "Value", "", {.size = theme::fontBody, .color = theme::primaryDark, .bold = true,
                                                              .alignment = TextAnchor::MiddleRight});
    ui::Place(value->GetObject(), {1, 1}, {1, 1}, {-48, -24}, {300, 70});
    value->horizontalOverflow = HorizontalWrapMode::Overflow;
    Image* track = ui::Card(card->GetObject(), "Track", Color::Lerp(theme::background, theme::primary, 0.12f));
    ui::Place(track->GetObject(), {0.5f, 0}, {0.5f, 0}, {0, 36}, {864, 48});
    // A plain bar: a filled picture would squeeze the track's rounded ends.
    Object* fillObject = Object::CreateUI("Fill", track->GetObject());
    ui::Stretch(fillObject, 12, 8, 12, 8);
    auto* fill = fillObject->AddComponent<Image>();
    fill->color = theme::primary;
    fill->raycastTarget = false;
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillOrigin = Image::FillOrigin::Left;
    fill->SetFillAmount(0);
    auto* reader = card->GetObject()->AddComponent<ProgressReader>();
    reader->typePercentage = area;
    reader->imageFill = fill;
    reader->textPercentage = value;
}

// A full-screen page with a picture, a title, a text and one button that closes it.
Object* InfoPage(Object* canvas, const std::string& name, std::shared_ptr<Sprite> picture, const std::string& title,
                 const std::string& text, const std::string& button) {
    Object* page = ui::Panel(canvas, name);
    page->AddComponent<Image>()->color = theme::background;
    Image* pic = ui::Picture(page, "Picture", std::move(picture));
    ui::PlaceTop(pic->GetObject(), 260, {360, 360});
    Text* t = ui::Label(page, "Title", title, {.size = theme::fontTitle, .color = theme::primaryDark, .bold = true});
    ui::PlaceTop(t->GetObject(), 720, {960, 160});
    Text* body = ui::Label(page, "Text", text, {.size = theme::fontBody, .color = theme::text, .alignment = TextAnchor::UpperCenter});
    ui::PlaceTop(body->GetObject(), 920, {900, 520});
    Button* close = ui::Button(page, "Close", button);
    ui::PlaceBottom(close->GetObject(), 180, {760, theme::buttonHeight});
    close->onClick.AddListener(page, [](Object& o) { o.SetActive(false); });
    return page;
}

} // namespace

void BuildMenuScene(Scene&) {
    Object::Create("Main Camera")->tag = "MainCamera";
    Object* canvas = ui::Canvas();
    ui::Background(canvas, theme::background);
    canvas->AddComponent<CurrentPanelTracker>();

    // ---- header ----
    // A long name shrinks the greeting instead of running over the date and the top bar.
    Text* hello = ui::Label(canvas, "Greeting", Content::Text("menu.greeting"),
                            {.size = theme::fontTitle, .color = theme::text, .bold = true, .minSize = theme::fontSmall});
    ui::PlaceTop(hello->GetObject(), 230, {960, 110});
    hello->GetObject()->AddComponent<NameUserDisplay>()->textComponent = hello;
    Text* date = ui::Label(canvas, "Date", "", {.size = theme::fontBody, .color = theme::textMuted});
    ui::PlaceTop(date->GetObject(), 350, {960, 70});
    date->GetObject()->AddComponent<DateDisplay>();

    Text* progressTitle = ui::Label(canvas, "ProgressTitle", Content::Text("menu.progress.title"),
                                    {.size = theme::fontHeading, .color = theme::text, .bold = true, .alignment = TextAnchor::MiddleLeft});
    ui::PlaceTop(progressTitle->GetObject(), 500, {960, 90});
    ProgressRow(canvas, "HardSituations", Content::Text("menu.progress.hardSituations"), TypePercentageApp::HardSituations, 610);
    ProgressRow(canvas, "TrainingAbilities", Content::Text("menu.progress.trainingAbilities"), TypePercentageApp::TrainingAbilities, 840);
    ProgressRow(canvas, "IntenseEmotions", Content::Text("menu.progress.intenseEmotions"), TypePercentageApp::IntenseEmotions, 1070);

    // ---- a thought for the day ----
    Image* thought = ui::Card(canvas, "Thought", Color::Lerp(theme::surface, theme::accent, 0.12f));
    ui::PlaceTop(thought->GetObject(), 1340, {960, 300});
    Image* sprout = ui::Picture(thought->GetObject(), "Icon", Assets::Emoji("🌱"));
    ui::Place(sprout->GetObject(), {0, 0.5f}, {0, 0.5f}, {48, 0}, {150, 150});
    Text* phrase = ui::Label(thought->GetObject(), "Text", Content::Text("menu.thought"),
                             {.size = theme::fontBody, .color = theme::text, .alignment = TextAnchor::MiddleLeft});
    ui::Stretch(phrase->GetObject(), 230, 20, 48, 20);

    // ---- top bar ----
    // Panels opened over the menu push their own way back; below them, the way back from the
    // menu itself leads to the start-up screen, as the device's back key does.
    Button* back = ui::BackButton(canvas);
    Event<> toStart;
    toStart.AddListener(canvas, [](Object&) {
        if (SceneLoader* l = SceneLoader::Instance()) l->LoadSceneWithFade(scenes::Start);
    });
    back->GetComponent<ButtonBack>()->eventsBack.emplace_back(toStart);
    Button* incognitoButton = ui::IconButton(canvas, "Incognito", Assets::Emoji("🕶️"), theme::surface);
    ui::Place(incognitoButton->GetObject(), {1, 1}, {1, 1}, {-theme::margin, -theme::margin}, {128, 128});

    // ---- incognito confirmation ----
    Object* incognitoOn = ui::Panel(canvas, "IncognitoOn", false);
    incognitoOn->AddComponent<Image>()->color = theme::scrim;
    Image* card = ui::Card(incognitoOn, "Card", theme::surface);
    ui::PlaceCenter(card->GetObject(), {940, 1000});  // the text ends above the two buttons
    Image* glasses = ui::Picture(card->GetObject(), "Icon", Assets::Emoji("🕶️"));
    ui::PlaceTop(glasses->GetObject(), 60, {180, 180});
    Text* onTitle = ui::Label(card->GetObject(), "Title", Content::Text("menu.incognito.title"), {.size = theme::fontHeading, .color = theme::text, .bold = true});
    ui::PlaceTop(onTitle->GetObject(), 270, {860, 90});
    Text* onText = ui::Label(card->GetObject(), "Text",
                             Content::Text("menu.incognito.text"),
                             {.size = theme::fontBody, .color = theme::textMuted});
    ui::PlaceTop(onText->GetObject(), 370, {840, 220});
    Button* quit = ui::Button(card->GetObject(), "Quit", Content::Text("menu.incognito.quit"));
    ui::PlaceBottom(quit->GetObject(), 200, {700, theme::buttonHeight});
    Button* stay = ui::Button(card->GetObject(), "Stay", Content::Text("menu.incognito.stay"), ui::ButtonStyle::Quiet);
    ui::PlaceBottom(stay->GetObject(), 40, {700, theme::buttonHeight});

    // ---- the questionnaires panel is opened from outside after a switch to the menu ----
    Object* panelTests = ui::Panel(canvas, "PanelTests", false);

    // ---- cover and help, once per run ----
    Object* ayuda = InfoPage(canvas, "Ayuda", Assets::Emoji("🧭"), Content::Text("menu.help.title"), Content::Text("menu.help.text"),
                             Content::Text("common.understood"));
    Object* portada = InfoPage(canvas, "Portada", Assets::GetSprite("pictures/logo"), Content::Text("menu.cover.title"),
                               Content::Text("menu.cover.text"), Content::Text("menu.cover.start"));

    ui::Loader(canvas);

    // ---- logic ----
    auto* home = canvas->AddComponent<MenuHome>();
    home->portada = portada;
    home->ayuda = ayuda;
    home->panelTests = panelTests;
    auto* incognito = canvas->AddComponent<IncognitoHandler>();
    auto* controller = canvas->AddComponent<MenuIncognitoController>();

    incognitoButton->onClick.AddListener(controller, &MenuIncognitoController::CheckPinIsRegistered);
    controller->onPinNotRegistered.AddListener(canvas, [](Object&) {
        if (SceneLoader* l = SceneLoader::Instance()) l->LoadSceneWithFade(scenes::CreatePin);
    });
    controller->onIncognitoMode.AddListener(incognito, [](IncognitoHandler& h) { h.SetIncognitoMode(true); });
    controller->onIncognitoMode.AddListener(incognitoOn, [](Object& o) { o.SetActive(true); });
    quit->onClick.AddListener(canvas, [](Object&) {
        if (SceneLoader* l = SceneLoader::Instance()) l->QuitGame();
    });
    stay->onClick.AddListener(incognitoOn, [](Object& o) { o.SetActive(false); });
}

} // namespace halden
