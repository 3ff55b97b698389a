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
void ProgressRow(Object* parent, const std::string& name, const std::string& title, TypePercentageApp area) {
    Image* card = ui::Card(parent, name, theme::surface, {theme::contentWidth, 200});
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
    Object* page = ui::AsColumn(ui::Panel(canvas, name), {.top = 260});
    page->AddComponent<Image>()->color = theme::background;
    ui::Picture(page, "Picture", std::move(picture), {360, 360});
    ui::Gap(page, 100);
    ui::Label(page, "Title", title, {.size = theme::fontTitle, .color = theme::primaryDark, .bold = true, .box = {theme::contentWidth, 160}});
    ui::Gap(page, 40);
    ui::Label(page, "Text", text, {.size = theme::fontBody, .color = theme::text, .alignment = TextAnchor::UpperCenter, .box = {900, 520}});
    ui::Gap(page, 160);
    Button* close = ui::Button(page, "Close", button);
    close->onClick.AddListener(page, [](Object& o) { o.SetActive(false); });
    return page;
}

} // namespace

void BuildMenuScene(Scene&) {
    Object::Create("Main Camera")->tag = "MainCamera";
    Object* canvas = ui::Canvas();
    ui::Background(canvas, theme::background);
    canvas->AddComponent<CurrentPanelTracker>();

    // ---- the home column, below the top bar ----
    Object* home = ui::Column(canvas, "Home", {.top = 230});
    // A long name shrinks the greeting instead of running over the date and the top bar.
    Text* hello = ui::Label(home, "Greeting", Content::Text("menu.greeting"),
                            {.size = theme::fontTitle, .color = theme::text, .bold = true, .minSize = theme::fontSmall,
                             .box = {theme::contentWidth, 110}});
    hello->GetObject()->AddComponent<NameUserDisplay>()->textComponent = hello;
    Text* date = ui::Label(home, "Date", "", {.size = theme::fontBody, .color = theme::textMuted, .box = {theme::contentWidth, 70}});
    date->GetObject()->AddComponent<DateDisplay>();

    ui::Gap(home, theme::sectionSpacing);
    ui::Label(home, "ProgressTitle", Content::Text("menu.progress.title"),
              {.size = theme::fontHeading, .color = theme::text, .bold = true, .alignment = TextAnchor::MiddleLeft,
               .box = {theme::contentWidth, 90}});
    ProgressRow(home, "HardSituations", Content::Text("menu.progress.hardSituations"), TypePercentageApp::HardSituations);
    ProgressRow(home, "TrainingAbilities", Content::Text("menu.progress.trainingAbilities"), TypePercentageApp::TrainingAbilities);
    ProgressRow(home, "IntenseEmotions", Content::Text("menu.progress.intenseEmotions"), TypePercentageApp::IntenseEmotions);

    // ---- a thought for the day ----
    ui::Gap(home, theme::sectionSpacing);
    Image* thought = ui::Card(home, "Thought", Color::Lerp(theme::surface, theme::accent, 0.12f), {theme::contentWidth, 300});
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
    ui::Place(incognitoButton->GetObject(), {1, 1}, {1, 1}, {-theme::margin, -theme::margin}, theme::iconButtonSize);

    // ---- incognito confirmation ----
    Object* incognitoOn = ui::Panel(canvas, "IncognitoOn", ui::Visibility::Hidden);
    incognitoOn->AddComponent<Image>()->color = theme::scrim;
    Image* card = ui::Card(incognitoOn, "Card", theme::surface, {theme::dialogWidth, 1000});
    ui::PlaceCenter(card->GetObject(), {theme::dialogWidth, 1000});
    Object* dialog = ui::AsColumn(card->GetObject(), {.top = theme::cardPadding});
    ui::Picture(dialog, "Icon", Assets::Emoji("🕶️"), {180, 180});
    ui::Label(dialog, "Title", Content::Text("menu.incognito.title"),
              {.size = theme::fontHeading, .color = theme::text, .bold = true, .box = {860, 90}});
    ui::Label(dialog, "Text", Content::Text("menu.incognito.text"), {.size = theme::fontBody, .color = theme::textMuted, .box = {840, 220}});
    ui::Gap(dialog, theme::sectionSpacing);
    Button* quit = ui::Button(dialog, "Quit", Content::Text("menu.incognito.quit"), ui::ButtonStyle::Primary, {700, theme::buttonHeight});
    Button* stay = ui::Button(dialog, "Stay", Content::Text("menu.incognito.stay"), ui::ButtonStyle::Quiet, {700, theme::buttonHeight});

    // ---- the questionnaires panel is opened from outside after a switch to the menu ----
    Object* panelTests = ui::Panel(canvas, "PanelTests", ui::Visibility::Hidden);

    // ---- cover and help, once per run ----
    Object* ayuda = InfoPage(canvas, "Ayuda", Assets::Emoji("🧭"), Content::Text("menu.help.title"), Content::Text("menu.help.text"),
                             Content::Text("common.understood"));
    Object* portada = InfoPage(canvas, "Portada", Assets::GetSprite("pictures/logo"), Content::Text("menu.cover.title"),
                               Content::Text("menu.cover.text"), Content::Text("menu.cover.start"));

    ui::Loader(canvas);

    // ---- logic ----
    auto* menuHome = canvas->AddComponent<MenuHome>();
    menuHome->portada = portada;
    menuHome->ayuda = ayuda;
    menuHome->panelTests = panelTests;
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
