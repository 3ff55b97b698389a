/*
 * Assembles the umbrella game as objects on one canvas and leaves the rules to the game's
 * components. A table built first joins each mood's name, answer and colour by index, and the same
 * index decides the umbrella's slot on the shelf. Rain and umbrellas both carry trigger colliders,
 * so an overlap between them can be detected. GameControllerUmbrella comes last, since it is
 * handed the rain, the cloud, the mood label, the praise and the summary made before it.
 */
#include "app/scenes/UmbrellaScene.h"

#include "app/Theme.h"
#include "app/scenes/SceneNames.h"
#include "app/ui/UiKit.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/umbrella/CorrectEffect.h"
#include "games/umbrella/DraggableUmbrella.h"
#include "games/umbrella/GameControllerUmbrella.h"
#include "games/umbrella/RainController.h"
#include "games/umbrella/RainFall.h"
#include "games/umbrella/UmbrellaHandler.h"
#include "moods/SummaryController.h"
#include "platform/content/Content.h"
#include "shell/AnimationUIController.h"
#include "shell/ButtonBack.h"
#include "engine/core/SceneManager.h"

#include <string>
#include <vector>

namespace halden {

using namespace engine;
using platform::Content;

namespace {

// The moods' colours, in the order of the content's moods and answers (umbrella.moods,
// umbrella.solutions). Compared exactly by the game, so they stay in code.
constexpr Color kMoodColours[] = {Color::FromRgb(0x3E6FD8), Color::FromRgb(0xD64545), Color::FromRgb(0x7B5CD6),
                                  Color::FromRgb(0xE07A2E), Color::FromRgb(0x2A9D8F), Color::FromRgb(0x8D6E63)};

// Measured from the top of the canvas: the rain starts at 600 and, being 520 high, ends at 1120.
// The second rain is placed from these same values and moves with them.
constexpr Vector2 kRainSize{560, 520};
constexpr float kRainTop = 600;
constexpr Vector2 kSlotSize{330, 320};

// Loaded at the first call and kept for the rest of the run, so building the scene again does not
// read the file again. A failed load is kept too, as a null clip, and is not retried.
std::shared_ptr<AudioClip> Chime() {
    static std::shared_ptr<AudioClip> clip = [] {
        auto c = AudioClip::Load(Assets::AssetFolder() / "sounds" / "umbrella_ok.wav");
        return c.Ok() ? c.Value() : nullptr;
    }();
    return clip;
}

// Raindrops spread over an area, each anchored at its top, for RainFall to move.
void Drops(Object* area, Vector2 size, int count) {
    // Positions depend on the index alone. As 37 and 61 share no factor with 100, neither x nor y
    // repeats within the first hundred drops.
    for (int i = 0; i < count; ++i) {
        Image* drop = ui::Picture(area, "Drop" + std::to_string(i), Assets::GetSprite("pictures/games/gota"), {22, 44});
        // Spread by a fixed pattern (no two drops in one line), so the rain looks the same each time.
        const float x = (float((i * 37) % 100) / 100.0f - 0.5f) * (size.x - 40);
        // Drop 1 in the 560 by 520 rain gets x = (0.37 - 0.5) * 520 = -67.6 and y = -0.61 * 520 =
        // -317.2. Taking 40 off the width keeps the 22 wide drops inside the sides: at most 260 +
        // 11 = 271 of the 280 from the middle.
        const float y = -float((i * 61) % 100) / 100.0f * size.y;
        ui::Place(drop->GetObject(), {0.5f, 1}, {0.5f, 0.5f}, {x, y}, {22, 44});
    }
}

} // namespace

void BuildUmbrellaScene(Scene&) {
    // Two parallel lists: entry i of one belongs to entry i of the other and to colour i, so they
    // must be reordered together.
    const std::vector<std::string> names = Content::List("umbrella.moods");
    const std::vector<std::string> solutions = Content::List("umbrella.solutions");
    std::vector<MoodColorSettings> moods;
    // Stops at the shortest of the three, so a name without an answer or a colour is left out. Six
    // colours also mean at most six umbrellas, which is what the shelf has room for.
    for (size_t i = 0; i < names.size() && i < solutions.size() && i < std::size(kMoodColours); ++i)
        moods.push_back({names[i], solutions[i], kMoodColours[i]});

    Object::Create("Main Camera")->tag = "MainCamera";
    Object* canvas = ui::Canvas();
    ui::Background(canvas, Color::FromRgb(0xE3ECF7));

    Text* title = ui::Label(canvas, "Title", Content::Text("umbrella.title"), {.size = theme::fontHeading, .color = theme::text, .bold = true});
    ui::PlaceTop(title->GetObject(), theme::margin, {700, theme::iconButtonSize.y});
    Text* instructions = ui::Label(canvas, "Instructions", Content::Text("umbrella.instructions"),
                                   {.size = theme::fontSmall, .color = theme::textMuted, .alignment = TextAnchor::UpperCenter});
    ui::PlaceTop(instructions->GetObject(), 200, {theme::contentWidth, 110});

    // ---- the rain, under the cloud ----
    Object* rain = Object::CreateUI("Rain", canvas);
    // The pivot is the middle, so the offset is the top edge plus half the height: 600 + 260 = 860
    // below the canvas top.
    ui::Place(rain, {0.5f, 1}, {0.5f, 0.5f}, {0, -(kRainTop + kRainSize.y / 2)}, kRainSize);
    // Keeps the falling drops from catching touches meant for what lies beneath them.
    rain->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    auto* rainArea = rain->AddComponent<BoxCollider2D>();
    // The collider matches the visible area, so the size must change in both places; kRainSize
    // does that. As a trigger it reports overlaps without pushing the umbrella away.
    rainArea->size = kRainSize;
    rainArea->isTrigger = true;
    rain->AddComponent<RainFall>();
    Drops(rain, kRainSize, 16);
    auto* rainController = rain->AddComponent<RainController>();

    // The rain that a wrong umbrella lets through, below it.
    const Vector2 throughSize{220, 360};
    Object* through = Object::CreateUI("RainThrough", canvas);
    // The 40 makes the two rains overlap, so no gap shows between them: the centre lies at 600 +
    // 520 + 180 - 40 = 1260, which puts the top at 1080, above the first rain's end at 1120.
    ui::Place(through, {0.5f, 1}, {0.5f, 0.5f}, {0, -(kRainTop + kRainSize.y + throughSize.y / 2 - 40)}, throughSize);
    through->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    through->AddComponent<RainFall>();
    Drops(through, throughSize, 6);
    // Hidden from the start; the controller holds the reference, because it is the one to bring
    // this rain into play.
    through->SetActive(false);
    rainController->throughUmbrellaRainEffect = through;

    // ---- the cloud, its mood's name and the "well done" ----
    Image* cloud = ui::Picture(canvas, "Cloud", Assets::GetSprite("pictures/games/nube"), {720, 360});
    ui::PlaceTop(cloud->GetObject(), 290, {720, 360});
    // Empty here; the game receives this label as textCloud.
    Text* mood = ui::Label(cloud->GetObject(), "Mood", "", {.size = theme::fontTitle, .color = theme::surface, .bold = true, .minSize = theme::fontBody});
    ui::Place(mood->GetObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {560, 140});
    auto* cloudAnimation = cloud->GetObject()->AddComponent<AnimationUIController>();
    cloudAnimation->rectTransform = cloud->GetRectTransform();
    cloudAnimation->image = cloud;
    // Two entries of 0.3 seconds each: one grows the cloud to 1.15 times its size, the other
    // brings it back to its original scale and is the one marked to play on awake.
    cloudAnimation->listAux = {
        {.animationType = TypeAnimation::Scale, .targetScale = {1.15f, 1.15f, 1}, .timeAnimation = 0.3f},
        {.animationType = TypeAnimation::ScaleReturnOriginScale, .timeAnimation = 0.3f, .playOnAwake = true},
    };

    // ---- the umbrellas: slot i holds the umbrella of mood i ----
    Object* shelf = Object::CreateUI("Umbrellas", canvas);
    ui::Place(shelf, {0.5f, 0}, {0.5f, 0}, {0, 30}, {3 * kSlotSize.x, 2 * kSlotSize.y});
    for (size_t i = 0; i < moods.size(); ++i) {
        Object* slot = Object::CreateUI("Slot" + std::to_string(i), shelf);
        // Three columns and two rows around the shelf's middle. Slot 0 lands at (-330, 160), slot
        // 4 at (0, -160). A seventh slot would fall on top of the fourth, because there are only
        // two values for y.
        const float x = (float(i % 3) - 1) * kSlotSize.x, y = i < 3 ? kSlotSize.y / 2 : -kSlotSize.y / 2;
        ui::Place(slot, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, kSlotSize);
        Image* umbrella = ui::Picture(slot, "Umbrella", Assets::GetSprite("pictures/games/sombrilla"), {210, 210});
        // Fills 10 to 220 of the slot's height; the label hangs from its lower edge and ends at
        // 316 of 320. It is a child of the picture and so travels with it when dragged.
        ui::Place(umbrella->GetObject(), {0.5f, 1}, {0.5f, 0.5f}, {0, -115}, {210, 210});
        umbrella->raycastTarget = true;
        auto* canopy = umbrella->GetObject()->AddComponent<BoxCollider2D>();
        // Covers only the upper half of the picture, from its middle to 90 above it. The handle
        // and the label can therefore touch the rain without counting as an overlap.
        canopy->size = {200, 90};
        canopy->offset = {0, 45};
        canopy->isTrigger = true;
        Image* label = ui::Card(umbrella->GetObject(), "Label", theme::surface);
        ui::Place(label->GetObject(), {0.5f, 0}, {0.5f, 1}, {0, 0}, {kSlotSize.x - 16, 96});
        // Starts without text; the answers reach the game through its `colors` table.
        Text* solution = ui::Label(label->GetObject(), "Solution", "", {.size = 26, .color = theme::text, .bold = true, .minSize = 20});
        ui::Stretch(solution->GetObject(), 12, 4, 12, 4);
        umbrella->GetObject()->AddComponent<DraggableUmbrella>();
        umbrella->GetObject()->AddComponent<UmbrellaHandler>();
    }

    // The "well done", at the foot of the cloud and over the umbrellas.
    Object* correct = Object::CreateUI("Correct", canvas);
    ui::PlaceTop(correct, 560, {600, 150});
    Image* sparkle = ui::Picture(correct, "Sparkle", Assets::Emoji("✨"), {140, 140});
    ui::Place(sparkle->GetObject(), {0, 0.5f}, {0, 0.5f}, {0, 0}, {140, 140});
    Image* praiseCard = ui::Card(correct, "Card", theme::success);
    ui::Place(praiseCard->GetObject(), {1, 0.5f}, {1, 0.5f}, {0, 0}, {440, 120});
    ui::Stretch(ui::Label(praiseCard->GetObject(), "Text", Content::Text("umbrella.correct"),
                          {.size = theme::fontBody, .color = theme::surface, .bold = true})->GetObject());
    correct->AddComponent<CorrectEffect>();
    auto* chime = correct->AddComponent<AudioSource>();
    // May be null when the sound could not be loaded; the scene is still built and the source
    // simply has no clip.
    chime->clip = Chime();
    chime->volume = 0.6f;
    correct->SetActive(false);

    // ---- the success screen ----
    Object* success = ui::Panel(canvas, "Success", ui::Visibility::Hidden);
    success->AddComponent<Image>()->color = theme::scrim;
    Image* card = ui::Card(success, "Card", theme::surface, {theme::dialogWidth, 1000});
    ui::PlaceCenter(card->GetObject(), {theme::dialogWidth, 1000});
    Object* column = ui::AsColumn(card->GetObject(), {.top = theme::cardPadding});
    ui::Picture(column, "Picture", Assets::Emoji("🌈"), {240, 240});
    ui::Label(column, "Title", Content::Text("umbrella.success.title"),
              {.size = theme::fontHeading, .color = theme::primaryDark, .bold = true, .minSize = theme::fontBody, .box = {820, 110}});
    ui::Label(column, "Text", Content::Text("umbrella.success.text"),
              {.size = theme::fontBody, .color = theme::text, .alignment = TextAnchor::UpperCenter, .box = {820, 250}});
    Button* again = ui::Button(column, "Again", Content::Text("umbrella.success.again"), ui::ButtonStyle::Primary, theme::dialogButtonSize);
    Button* leave = ui::Button(column, "Back", Content::Text("common.back"), ui::ButtonStyle::Quiet, theme::dialogButtonSize);
    auto* summary = canvas->AddComponent<SummaryController>();
    // The summary component lives on the canvas and not on this screen, so it stays active while
    // the screen is hidden.
    summary->sucesfullyScreen = success;

    Button* back = ui::BackButton(canvas);
    ui::Loader(canvas);
    ui::Sounds(canvas, false);

    // ---- the game ----
    Object* gameObject = Object::CreateUI("Game", canvas);
    auto* game = gameObject->AddComponent<GameControllerUmbrella>();
    // Has the same order as the slots on the shelf, which ties umbrella i to mood i.
    game->colors = moods;
    game->rain = rain;
    game->cloud = cloud;
    game->textCloud = mood;
    game->correctEffect = correct;
    game->summaryController = summary;

    // Straight to the scene again, so that the back key still returns where the student came from.
    again->onClick.AddListener(gameObject, [](Object&) { SceneManager::LoadScene(scenes::Umbrella); });
    // Fires the back button's own click, so both ways out run the same listeners and cannot drift
    // apart.
    leave->onClick.AddListener(back, [](Button& b) { b.onClick.Invoke(); });
}

} // namespace halden
