/*
 * Builds a timed puzzle for two: a bomb card with its countdown, a card of clues, five sliders as
 * a lock, and full-screen panels for the start, the win and the loss. `Manager`, on the canvas,
 * holds the time label, the smoke and the two end panels; `Password`, on the column of sliders,
 * holds the sliders and the combination read from the content. Play hides the intro and calls the
 * manager, Retry calls it without the intro, and the back arrow and both Finish buttons fade to
 * the menu.
 */
#include "app/scenes/CoupleScene.h"

#include "app/Theme.h"
#include "app/scenes/SceneNames.h"
#include "app/ui/UiKit.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "games/stories/PracticaPareja2/Manager.h"
#include "games/stories/PracticaPareja2/Password.h"
#include "platform/content/Content.h"
#include "shell/BackClosable.h"
#include "shell/ButtonBack.h"
#include "shell/SceneLoader.h"

#include <charconv>

namespace halden {

using namespace engine;
using namespace lumo::PracticaPareja2;
using platform::Content;

namespace {

constexpr int kCountdown = 90;  // seconds
// Used both as the range of the sliders and as the limits for the combination, so a number that no
// slider can reach is refused.
constexpr int kLowest = 1, kHighest = 5;

// The lock's combination from the content; a damaged entry keeps the game's own combination.
void ReadSolution(Password& lock) {
    // Works on a local array and assigns it at the very end, so an early return leaves
    // `correctPass` untouched and never half filled.
    const std::vector<std::string> values = Content::List("stories.pareja.solution");
    std::array<int, 5> solution{};
    // This also keeps `solution[i]` inside the array in the loop below.
    if (values.size() != solution.size()) {
        engine::LogError("Reto en pareja: la combinación no tiene cinco números");
        return;
    }
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string& v = values[i];
        int n = 0;
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        // The whole entry must be a number from 1 to 5. "3a" stops before its end, "" and "x" give
        // an error code, and "0" or "6" parse but fall outside the limits.
        if (ec != std::errc() || end != v.data() + v.size() || n < kLowest || n > kHighest) {
            engine::LogError("Reto en pareja: número de la combinación fuera de rango " + LogQuote(v));
            return;
        }
        solution[i] = n;
    }
    lock.correctPass = solution;
}

// Makes a hidden full-screen panel whose texts come from `key`: "stories.pareja.lost" reads
// "stories.pareja.lost.title" and "stories.pareja.lost.text". The column is returned so that the
// caller can add its buttons below the text.
Object* Overlay(Object* canvas, const std::string& name, const char* emoji, const std::string& key) {
    Object* panel = ui::AsColumn(ui::Panel(canvas, name, ui::Visibility::Hidden), {.top = 300});
    panel->AddComponent<Image>()->color = theme::background;
    ui::Picture(panel, "Picture", Assets::Emoji(emoji), {260, 260});
    ui::Label(panel, "Title", Content::Text(key + ".title"),
              {.size = theme::fontTitle, .color = theme::primaryDark, .bold = true, .minSize = theme::fontHeading, .box = {theme::contentWidth, 120}});
    ui::Label(panel, "Text", Content::Text(key + ".text"),
              {.size = theme::fontBody, .color = theme::text, .alignment = TextAnchor::UpperCenter, .box = {theme::contentWidth, 560}});
    return panel;
}

} // namespace

void BuildCoupleScene(Scene&) {
    Object::Create("Main Camera")->tag = "MainCamera";
    Object* canvas = ui::Canvas();
    ui::Background(canvas, theme::background);
    Text* title = ui::Label(canvas, "Title", Content::Text("stories.pareja.title"),
                            {.size = theme::fontHeading, .color = theme::primaryDark, .bold = true, .minSize = theme::fontSmall});
    // The blocks are placed by fixed distances from the top: the title ends at 60 + 128 = 188, the
    // bomb runs from 210 to 490, the clues from 510 to 1150, and the locks start at 1170. A taller
    // block means moving those below it.
    ui::PlaceTop(title->GetObject(), 60, {700, 128});

    // ---- the bomb with its countdown and its smoke ----
    Image* bombCard = ui::Card(canvas, "Bomb", theme::surface);
    ui::PlaceTop(bombCard->GetObject(), 210, {theme::contentWidth, 280});
    Object* bomb = bombCard->GetObject();
    Image* bombPicture = ui::Picture(bomb, "Picture", Assets::Emoji("💣"));
    ui::Place(bombPicture->GetObject(), {0, 0.5f}, {0, 0.5f}, {60, 0}, {200, 200});
    Text* timeLabel = ui::Label(bomb, "Label", Content::Text("stories.pareja.timeLeft"),
                                {.size = theme::fontSmall, .color = theme::textMuted});
    ui::Place(timeLabel->GetObject(), {0.5f, 1}, {0.5f, 1}, {90, -30}, {400, 60});
    Text* time = ui::Label(bomb, "Time", "", {.size = 120, .color = theme::error, .bold = true});
    ui::Place(time->GetObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {90, -20}, {460, 160});
    std::vector<Ref<Object>> smoke;
    // Out of the bomb, clear of the time.
    const Vector2 puffs[] = {{-400, 40}, {-270, 60}, {-330, 100}};
    for (int i = 0; i < 3; ++i) {
        Image* puff = ui::Picture(bomb, "Smoke " + std::to_string(i + 1), Assets::GetSprite("stories/smoke"));
        puff->preserveAspect = true;
        // The smoke is decoration and must not take touches.
        puff->raycastTarget = false;
        // Offsets are from the centre of the card. The puff nearest the time is centred at -270
        // and 200 wide, so it ends at -170, while the time's box starts at 90 - 230 = -140.
        ui::Place(puff->GetObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, puffs[i], {200, 150});
        puff->GetObject()->SetActive(false);
        smoke.push_back(Ref<Object>(puff->GetObject()));
    }

    // ---- the clues ----
    Image* cluesCard = ui::Card(canvas, "Clues", Color::Lerp(theme::surface, theme::accent, 0.1f));
    ui::PlaceTop(cluesCard->GetObject(), 510, {theme::contentWidth, 640});
    // Five clues just fit: 24 at the top, 64 for the heading, 5 × 102 for the clues and 5 × 8
    // between the rows make 638 of the card's 640. A sixth would need 110 more.
    Object* clues = ui::AsColumn(cluesCard->GetObject(), {.top = 24, .spacing = 8});
    ui::Label(clues, "Heading", Content::Text("stories.pareja.cluesTitle"),
              {.size = theme::fontBody, .color = theme::text, .bold = true, .box = {880, 64}});
    const std::vector<std::string> clueTexts = Content::List("stories.pareja.clues");
    for (size_t i = 0; i < clueTexts.size(); ++i)
        ui::Label(clues, "Clue " + std::to_string(i + 1), clueTexts[i],
                  {.size = theme::fontSmall - 6, .color = theme::text, .alignment = TextAnchor::UpperLeft, .minSize = 24, .box = {880, 102}});

    // ---- the lock: five sliders ----
    Object* locks = ui::Column(canvas, "Locks", {.top = 1170, .spacing = 12});
    // Filled from the first lock to the fifth, the order in which the numbers of the combination
    // are read too.
    std::vector<Ref<Slider>> sliders;
    for (int i = 0; i < 5; ++i) {
        Object* row = ui::Row(locks, "Lock " + std::to_string(i + 1), {theme::contentWidth, 120}, 20);
        ui::Label(row, "Name", Content::Format("stories.pareja.lock", {{"number", std::to_string(i + 1)}}),
                  {.size = theme::fontSmall, .color = theme::text, .bold = true, .alignment = TextAnchor::MiddleLeft, .box = {250, 100}});
        // The starting value must agree with the "1" written in the label below, which is
        // rewritten only when the slider changes.
        Slider* slider = ui::Slider(row, "Slider", {.minValue = kLowest, .maxValue = kHighest, .value = 1, .wholeNumbers = true, .size = {560, 100}});
        Text* value = ui::Label(row, "Value", "1", {.size = theme::fontHeading, .color = theme::primaryDark, .bold = true, .box = {90, 100}});
        // The slider gives whole numbers as floats; the cast loses nothing and shows "3" rather
        // than "3.000000".
        slider->onValueChanged.AddListener(value, [](Text& t, float v) { t.SetText(std::to_string(int(v))); });
        sliders.push_back(Ref<Slider>(slider));
    }

    // ---- the start, the win and the loss ----
    Object* intro = ui::AsColumn(ui::Panel(canvas, "Intro"), {.top = 300});
    intro->AddComponent<Image>()->color = theme::background;
    ui::Picture(intro, "Picture", Assets::Emoji("🔐"), {260, 260});
    ui::Label(intro, "Title", Content::Text("stories.pareja.title"),
              {.size = theme::fontTitle, .color = theme::primaryDark, .bold = true, .box = {theme::contentWidth, 120}});
    ui::Label(intro, "Text", Content::Text("stories.pareja.intro"),
              {.size = theme::fontBody, .color = theme::text, .alignment = TextAnchor::UpperCenter, .box = {theme::contentWidth, 520}});
    Button* play = ui::Button(intro, "Play", Content::Text("stories.pareja.play"));

    // A win shows over a loss (the combination still counts when it is found late).
    Object* lost = Overlay(canvas, "PanelPerdiste", "💥", "stories.pareja.lost");
    Button* retry = ui::Button(lost, "Retry", Content::Text("stories.pareja.retry"));
    Button* lostFinish = ui::Button(lost, "Finish", Content::Text("stories.pareja.finish"), ui::ButtonStyle::Quiet);
    Object* won = Overlay(canvas, "PanelGanaste", "🎉", "stories.pareja.won");
    Button* wonFinish = ui::Button(won, "Finish", Content::Text("stories.pareja.finish"));

    // Created after the panels, so the arrow stays above them and the player can leave from any of
    // them.
    Button* backButton = ui::BackButton(canvas);
    ui::Loader(canvas);
    ui::Sounds(canvas, false);

    // ---- logic ----
    auto* manager = canvas->AddComponent<Manager>();
    manager->tiempoInicial = kCountdown;
    manager->tiempoActual = Ref<Text>(time);
    manager->PanelGanaste = Ref<Object>(won);
    manager->PanelPerdiste = Ref<Object>(lost);
    manager->bombaHumo = smoke;
    auto* lock = locks->AddComponent<Password>();
    lock->pass = sliders;
    // On a damaged entry this logs an error and `lock` goes on with the combination it was created
    // with.
    ReadSolution(*lock);

    play->onClick.AddListener(intro, [](Object& o) { o.SetActive(false); });
    play->onClick.AddListener(manager, &Manager::Play);
    retry->onClick.AddListener(manager, &Manager::Repetir);
    // Captures nothing, so the same function serves both Finish buttons and the back arrow. With
    // no loader in the scene, the press does nothing.
    auto toMenu = [](Object&) {
        if (SceneLoader* l = SceneLoader::Instance()) l->LoadSceneWithFade(scenes::Menu);
    };
    wonFinish->onClick.AddListener(canvas, toMenu);
    lostFinish->onClick.AddListener(canvas, toMenu);
    Event<> back;
    back.AddListener(canvas, toMenu);
    // The listener is added before this line because the stored event is built from the local
    // `back`. It relies on `ui::BackButton` having put a `ButtonBack` on the button.
    backButton->GetComponent<ButtonBack>()->eventsBack.emplace_back(back);
}

} // namespace halden
