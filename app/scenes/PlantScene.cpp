/*
 * Builds the plant game's screen: a room with the plant and its hints, a need card, a progress
 * bar, a tray of draggable tools and the round's countdown. The objects are created first and then
 * handed to the components that run the game: PlantController and PlantVisualEffects on the plant,
 * a DragAttendantPlant on each tool, Timer and GameControllerPlant on a round object. Tools and
 * plant carry trigger colliders, through which a drop can be noticed. Hints start hidden and are
 * passed to PlantVisualEffects in groups by need. The order of creation is also the drawing order,
 * so the tray and the summary lie over the room.
 */
#include "app/scenes/PlantScene.h"

#include "app/Theme.h"
#include "app/scenes/GameSummary.h"
#include "app/scenes/SceneNames.h"
#include "app/ui/UiKit.h"
#include "engine/core/RectTransform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "games/kit/DisableByTime.h"
#include "games/kit/DraggableImageEventHandler.h"
#include "games/kit/Timer.h"
#include "games/plant/DragAttendantPlant.h"
#include "games/plant/GameControllerPlant.h"
#include "games/plant/PlantController.h"
#include "games/plant/PlantVisualEffects.h"
#include "moods/SummaryController.h"
#include "platform/content/Content.h"
#include "shell/AnimationUIController.h"
#include "shell/ButtonBack.h"
#include "shell/OnEnableEventHandler.h"
#include "shell/SceneLoader.h"

#include <string>

namespace halden {

using namespace engine;
using platform::Content;

namespace {

// The clock's first text, "01:30", is this value written out: 90 s is 1 min 30 s. Change both
// together.
constexpr float kRoundSeconds = 90;
// Serves as the controller's maximum and as the bar's maxValue. If the two differed, the bar would
// be full before or after the controller reaches its own maximum.
constexpr float kCorrectActionsToWin = 5;
// Five slots of 184 take 920 of the tray's 1000 units and leave 80 for gaps. A sixth slot would
// need 1104 and no longer fit.
constexpr Vector2 kToolSlot{184, 250};

// The order matters: it sets the slots in the tray and the positions in spritesPlants, where the
// pictures are stored without their action. Reordering or inserting a tool moves both.
const TypePlantAction kTools[] = {TypePlantAction::WaterPlant, TypePlantAction::Window, TypePlantAction::Music, TypePlantAction::Compost,
                                  TypePlantAction::Pestiside};
// There is no default case, so a compiler can warn when a new action lacks a picture; the return
// after the switch serves values without a case.
const char* ToolPicture(TypePlantAction a) {
    switch (a) {
    case TypePlantAction::WaterPlant: return "plant/tool_water";
    case TypePlantAction::Window: return "plant/tool_window";
    case TypePlantAction::Music: return "plant/tool_music";
    case TypePlantAction::Compost: return "plant/tool_compost";
    case TypePlantAction::Pestiside: return "plant/tool_pesticide";
    }
    return "";
}

Image* Art(Object* parent, const std::string& name, const std::string& picture, Vector2 position, Vector2 size,
           ui::Visibility visibility = ui::Visibility::Shown) {
    Image* image = ui::Picture(parent, name, Assets::GetSprite(picture));
    // Positions are measured from the middle of the parent's top edge to the centre of the
    // picture, with y negative downwards. The plant at {60, -920} is centred 60 right of the
    // middle and 920 below the top.
    ui::Place(image->GetObject(), {0.5f, 1}, {0.5f, 0.5f}, position, size);
    image->GetObject()->SetActive(visibility == ui::Visibility::Shown);
    return image;
}

// A tool in its slot of the tray: the picture that is dragged, with its name below.
void Tool(Object* tray, TypePlantAction action) {
    // The action's name is also the last part of the text key, plant.tools.<name>, so each name
    // needs an entry in the content.
    const std::string name(PlantActionName(action));
    Object* slot = Object::CreateUI("Slot " + name, tray);
    slot->GetRectTransform()->sizeDelta = kToolSlot;
    Text* label = ui::Label(slot, "Label", Content::Text(std::string("plant.tools.") + name),
                            {.size = theme::fontSmall - 10, .color = theme::text, .bold = true, .minSize = 20});
    ui::Place(label->GetObject(), {0.5f, 0}, {0.5f, 0}, {0, 6}, {kToolSlot.x, 56});
    // A point without size, 92 below the slot's top, on which the tool is centred, so the tool's
    // resting place is position zero in its parent. The 160 high picture then ends 172 below the
    // top, clear of the label, which begins at 188.
    Object* home = Object::CreateUI("Home", slot);
    ui::Place(home, {0.5f, 1}, {0.5f, 0.5f}, {0, -92}, {0, 0});
    Image* tool = ui::Picture(home, name, Assets::GetSprite(ToolPicture(action)));
    tool->raycastTarget = true;  // the tool is what the finger takes
    ui::PlaceCenter(tool->GetObject(), {160, 160});
    Object* o = tool->GetObject();
    o->AddComponent<DraggableImageEventHandler>();
    auto* attendant = o->AddComponent<DragAttendantPlant>();
    attendant->plantAction = action;
    attendant->parentBuffer = Ref<Object>(slot);
    auto* area = o->AddComponent<BoxCollider2D>();
    // Smaller than the 160 picture by 20 on each side, so brushing the plant with the tool's edge
    // does not yet count as contact.
    area->size = {120, 120};
    area->isTrigger = true;
}

} // namespace

void BuildPlantScene(Scene&) {
    Object::Create("Main Camera")->tag = "MainCamera";
    Object* canvas = ui::Canvas();
    ui::Background(canvas, Color::FromRgb(0xEEF6EC));
    ui::Sounds(canvas, true);

    Object* head = ui::Column(canvas, "Head", {.top = 180, .spacing = 12});
    ui::Label(head, "Title", Content::Text("plant.title"),
              {.size = theme::fontTitle, .color = theme::primaryDark, .bold = true, .minSize = theme::fontHeading, .box = {theme::contentWidth, 100}});
    ui::Label(head, "Intro", Content::Text("plant.intro"), {.size = theme::fontSmall - 4, .color = theme::textMuted, .box = {theme::contentWidth, 60}});

    // ---- the countdown, top right ----
    Image* clock = ui::Card(canvas, "Clock", theme::surface);
    // Anchor and pivot are both the top right corner, so the negative margins move the card
    // inwards.
    ui::Place(clock->GetObject(), {1, 1}, {1, 1}, {-theme::margin, -theme::margin}, {250, 128});
    Text* timeLabel = ui::Label(clock->GetObject(), "Label", Content::Text("plant.timeLabel"), {.size = 24, .color = theme::textMuted});
    ui::Place(timeLabel->GetObject(), {0.5f, 1}, {0.5f, 1}, {0, -10}, {230, 36});
    Text* time = ui::Label(clock->GetObject(), "Time", "01:30", {.size = theme::fontBody, .color = theme::text, .bold = true});
    ui::Place(time->GetObject(), {0.5f, 0}, {0.5f, 0}, {0, 12}, {230, 70});

    // ---- what the plant needs ----
    Image* needCard = ui::Card(canvas, "Need", theme::surface);
    ui::PlaceTop(needCard->GetObject(), 380, {theme::contentWidth, 190});
    Text* needText = ui::Label(needCard->GetObject(), "Text", "",
                               {.size = theme::fontBody - 4, .color = theme::text, .minSize = theme::fontSmall - 8});
    ui::Stretch(needText->GetObject(), 40, 16, 40, 16);

    // ---- the room: the window with its curtains, the plant and its hints ----
    Object* room = ui::Panel(canvas, "Room");
    Art(room, "Window", "plant/hint_window", {-330, -790}, {280, 280});
    Image* curtains = Art(room, "Curtains", "plant/hint_curtains", {-330, -790}, {300, 300});
    // The curtains gather to the left when the window tool is used, and close again later.
    curtains->GetRectTransform()->pivot = {0, 0.5f};
    // With the pivot on the left edge, the position must name that edge: the centre at -330 minus
    // half the width of 300 gives -480. Without this the curtains would jump 150 to the right.
    curtains->GetRectTransform()->anchoredPosition = {-480, -790};
    auto* curtainMotion = curtains->GetObject()->AddComponent<AnimationUIController>();
    // The first entry narrows the curtains to 18 percent, from 300 to 54 units, in 0.6 s. The
    // second waits 2.5 s and widens them again in 0.5 s, so it ends 3 s after its own start.
    curtainMotion->listAux = {
        AnimationAssistant{.animationType = TypeAnimation::Scale, .targetScale = {0.18f, 1, 1}, .timeAnimation = 0.6f,
                           .animationCurve = Ease::OutCubic},
        AnimationAssistant{.animationType = TypeAnimation::Scale, .targetScale = {1, 1, 1}, .timeAnimation = 0.5f, .delay = 2.5f,
                           .animationCurve = Ease::InOutSine, .playOnAwake = true},
    };

    Image* plant = Art(room, "Plant", "plant/plant_sana", {60, -920}, {560, 560});
    Object* plantObject = plant->GetObject();
    auto* plantArea = plantObject->AddComponent<BoxCollider2D>();
    // The touch area is narrower than the 560 picture, so a tool has to reach the plant and not
    // just the margin of its image.
    plantArea->size = {360, 460};
    plantArea->isTrigger = true;
    auto* controller = plantObject->AddComponent<PlantController>();
    controller->SetMaxPercentage(kCorrectActionsToWin);
    auto* effects = plantObject->AddComponent<PlantVisualEffects>();

    std::vector<Ref<Object>> notes, bugs;
    const Vector2 notePlaces[] = {{-150, -640}, {260, -700}, {340, -900}};
    for (int i = 0; i < 3; ++i) {
        Image* note = Art(room, "Note " + std::to_string(i + 1), "plant/hint_note", notePlaces[i], {110, 110}, ui::Visibility::Hidden);
        note->color = Color::FromRgb(0x4B3699).WithAlpha(0.75f);
        // The notes drift down while the plant waits for its music.
        auto* fall = note->GetObject()->AddComponent<AnimationUIController>();
        // Each note sinks 160 and shifts 20 to the left, the second from {260, -700} to {240,
        // -860}. The durations of 2.2, 2.5 and 2.8 s keep the three from moving in step.
        fall->listAux = {AnimationAssistant{.animationType = TypeAnimation::Move,
                                            .targetPosition = {notePlaces[i].x - 20, notePlaces[i].y - 160, 0},
                                            .timeAnimation = 2.2f + 0.3f * float(i), .animationCurve = Ease::InOutSine,
                                            .playOnAwake = true, .loops = -1}};
        notes.emplace_back(note->GetObject());
    }
    Image* happyMusic = Art(room, "Music", "plant/hint_music_happy", {300, -690}, {200, 200}, ui::Visibility::Hidden);
    happyMusic->GetObject()->AddComponent<DisableByTime>()->timeDisable = 2.5f;
    const Vector2 bugPlaces[] = {{-70, -850}, {170, -820}, {40, -720}};
    for (int i = 0; i < 3; ++i)
        bugs.emplace_back(Art(room, "Bug " + std::to_string(i + 1), "plant/hint_bug", bugPlaces[i], {80, 80}, ui::Visibility::Hidden)->GetObject());
    // The room darkens while the plant asks for light.
    Image* shade = ui::Picture(room, "Shade", nullptr);
    // Created after the window, plant, notes and bugs, so it tints them, and before the sparkle,
    // which stays bright. It reaches from 600 to 1320 below the top and so covers the whole plant,
    // which spans 640 to 1200.
    shade->color = Color::FromRgb(0x1F2A44).WithAlpha(0.38f);
    ui::Place(shade->GetObject(), {0.5f, 1}, {0.5f, 1}, {0, -600}, {1080, 720});
    shade->GetObject()->SetActive(false);
    Image* sparkle = Art(room, "Correct", "plant/hint_sparkle", {60, -760}, {260, 260}, ui::Visibility::Hidden);
    sparkle->GetObject()->AddComponent<DisableByTime>()->timeDisable = 1;
    // A correct answer to the pests sends them away (the flash shows only on a correct answer).
    auto* onCorrect = sparkle->GetObject()->AddComponent<OnEnableEventHandler>();
    // The list is captured by value, so the bugs must all be in it by now. The state is read when
    // the flash appears: the bugs go only if the controller still reports Pestiside then, so the
    // flash has to come before the move to the next need.
    onCorrect->OnEnableCallback.AddListener(room, [bugs](Object&) {
        PlantController* p = PlantController::Instance();
        if (!p || p->CurrentState() != TypePlantAction::Pestiside) return;
        for (const auto& bug : bugs)
            if (bug) bug->SetActive(false);
    });

    // ---- the plant's progress ----
    engine::Slider* bar = ui::Slider(canvas, "Progress", {.minValue = 0, .maxValue = kCorrectActionsToWin, .size = {700, 70}});
    ui::PlaceTop(bar->GetObject(), 1350, {700, 70});
    // The bar only displays progress, so touch is off and the handle is hidden. The child paths
    // below are names given by ui::Slider; if one is not found, that part keeps its default look.
    bar->interactable = false;
    if (Object* handle = bar->GetObject()->Find("Handle Area")) handle->SetActive(false);
    if (Object* fill = bar->GetObject()->Find("Fill Area/Fill")) fill->GetComponent<Image>()->color = theme::success;

    effects->sliderProgress = Ref<engine::Slider>(bar);
    effects->textNeeds = Ref<Text>(needText);
    // Each text is stored with its action, while the pictures two lines on are stored bare and
    // rely on the order of kTools.
    for (TypePlantAction a : kTools) effects->plantTexts.push_back({a, Content::Text(std::string("plant.needs.") + std::string(PlantActionName(a)))});
    effects->correctEffect = Ref<Object>(sparkle->GetObject());
    for (TypePlantAction a : kTools) effects->spritesPlants.push_back(Assets::GetSprite("plant/plant_" + std::string(PlantActionName(a))));
    effects->renderComponent = Ref<Image>(plant);
    effects->windowElements = {Ref<Object>(shade->GetObject())};
    effects->curtains = Ref<Object>(curtains->GetObject());
    // The same three bugs are held by the flash's listener above, so both act on the same objects.
    effects->pestisideElements = bugs;
    effects->musicElementsIncorrects = notes;
    effects->musicElementsCorrects = {Ref<Object>(happyMusic->GetObject())};

    // ---- the tools ----
    Image* tray = ui::Card(canvas, "Tools", theme::surface);
    ui::PlaceBottom(tray->GetObject(), 60, {1000, 290});
    Object* row = ui::Row(tray->GetObject(), "Row", {1000, 290}, 10);
    ui::PlaceCenter(row, {1000, 290});
    for (TypePlantAction a : kTools) Tool(row, a);

    // ---- the round ----
    Object* round = Object::CreateUI("Game", canvas);
    auto* timer = round->AddComponent<Timer>();
    timer->countTime = kRoundSeconds;
    timer->rest = true;
    timer->timerType = TypeTimer::Minutes;
    // Sits on the same object as the Timer and is added after it; of the clock it is given only
    // the label to write to.
    auto* game = round->AddComponent<GameControllerPlant>();
    game->textTimer = Ref<Text>(time);
    // The summary is built on the canvas after the tools and covers them, while the back button,
    // created later, stays above it.
    game->summaryController = Ref<SummaryController>(GameSummary(canvas, "plant.", scenes::Plant));

    Button* back = ui::BackButton(canvas);
    ui::Loader(canvas);
    ui::LeadsBackTo(back, scenes::Menu);
}

} // namespace halden
