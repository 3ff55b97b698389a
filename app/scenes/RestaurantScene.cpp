/*
 * Assembles the restaurant game in one pass: BuildRestaurantScene makes a world of pictures and
 * trigger areas under an orthographic camera, a canvas laid over it, and a Game object whose
 * controller is handed references to both. The helpers above it make one kind of object each, and
 * the builder connects the results. Order matters in places: the food pool is filled from the
 * menu's sprite list, the tables need the canvas layer that holds their bubbles, and the
 * controller comes late because it refers to tables, diners, timer and labels. Once built, play
 * runs in the attached components.
 */
#include "app/scenes/RestaurantScene.h"

#include "app/Theme.h"
#include "app/scenes/SceneNames.h"
#include "app/ui/UiKit.h"
#include "core/KeyMemoryData.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/kit/ScreenPin.h"
#include "games/kit/Timer.h"
#include "games/kit/TriggerDetector.h"
#include "games/restaurant/AdminGameController.h"
#include "games/restaurant/ClickableElement.h"
#include "games/restaurant/Comment.h"
#include "games/restaurant/Diner.h"
#include "games/restaurant/DinersHandler.h"
#include "games/restaurant/Food.h"
#include "games/restaurant/Fryer.h"
#include "games/restaurant/Garbage.h"
#include "games/restaurant/KitchenElement.h"
#include "games/restaurant/MoneyDisplayAdmin.h"
#include "games/restaurant/MovementCharacter.h"
#include "games/restaurant/PoolObjectFood.h"
#include "games/restaurant/PoolSpritesAdmin.h"
#include "games/restaurant/ScoreShow.h"
#include "games/restaurant/Table.h"
#include "games/restaurant/Tray.h"
#include "platform/content/Content.h"
#include "shell/ButtonBack.h"
#include "shell/SceneLoader.h"

#include <string>

namespace halden {

using namespace engine;
using platform::Content;
using namespace restaurant;

namespace {

// The world: the camera sees 19.2 units from bottom to top (one unit is 100 reference pixels)
// and 10.8 across on a phone-shaped screen.
constexpr float kCameraHalfHeight = 9.6f;
constexpr float kCounterY = 5.5f;
// Items of each kind: one on its station, two on the tray and one in the fryer at most are in
// use at once, so a station always finds a free one.
constexpr int kFoodsPerType = 6;

// Drawing order of the world, back to front.
enum Layer { kFloor = -100, kFurniture = -40, kDiner = 10, kWaiter = 30, kFood = 40 };

// The stem ties a food to its files: it begins the names of the raw, good and over pictures and of
// the pooled objects. A new TypeFood needs a case here, its three pictures and a place in the
// menu's list; without a case it ends up with the cola's pictures.
const char* FileStem(TypeFood type) {
    switch (type) {
    case TypeFood::EmpanadaCarne: return "carne";
    case TypeFood::EmpanadaPollo: return "pollo";
    case TypeFood::Cola: return "cola";
    case TypeFood::Lima: return "lima";
    }
    return "cola";
}

// The pictures of the restaurant share one folder, so callers pass bare names. The result of the
// lookup is handed on unchecked.
std::shared_ptr<Sprite> Picture(const std::string& name) { return Assets::GetSprite("restaurant/" + name); }

// The three names are built alike for each type, so drinks need the full set too: Cola asks for
// cola_raw, cola_good and cola_over, although its station hands it out in the Good state.
SpriteFood MenuEntry(TypeFood type) {
    const std::string stem = FileStem(type);
    return {type, Picture(stem + "_raw"), Picture(stem + "_good"), Picture(stem + "_over")};
}

// Position and scale are local to the parent, so a sign at {0, 1, 0} sits one unit above its
// station. Objects that also get a WaiterArea keep the default scale of 1, because the box is
// given in local units and would grow or shrink with the picture.
Object* WorldPicture(const std::string& name, Object* parent, Vector3 at, const std::string& picture, int order, float scale = 1) {
    Object* o = Object::Create(name, parent);
    o->GetTransform()->SetLocalPosition(at);
    o->GetTransform()->SetLocalScale({scale, scale, 1});
    auto* look = o->AddComponent<SpriteRenderer>();
    look->sprite = Picture(picture);
    look->sortingOrder = order;
    return o;
}

// The wooden floor: the camera's background colour with the planks' joints, thin one-colour
// strips (drawn as plain fills, so the floor costs next to nothing per frame).
void Floor(Object* world) {
    // Four pixels a side at 4 pixels per unit make a sprite of exactly 1 by 1 unit, so a joint's
    // local scale is its size in world units: {10.8, 0.05} is a thin line across the whole view.
    auto texture = std::make_shared<Texture2D>(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, Color::FromRgb(0xD6C3A5));
    texture->Apply();
    auto strip = Sprite::Create(texture, {.pixelsPerUnit = 4, .name = "restaurant/floor_joint"});
    Object* floor = Object::Create("Floor", world);
    auto joint = [&](Vector3 at, Vector2 size) {
        Object* o = Object::Create("Joint", floor);
        o->GetTransform()->SetLocalPosition(at);
        o->GetTransform()->SetLocalScale({size.x, size.y, 1});
        auto* look = o->AddComponent<SpriteRenderer>();
        look->sprite = strip;
        look->sortingOrder = kFloor;
    };
    for (int row = 0; row < 14; ++row) {
        // Each joint is the upper edge of its row: row 0 gives -8.65, one plank above the bottom
        // of the view, and row 13 gives 3.7, short of the counter. The planks' ends are centred
        // half a plank lower, at y - 0.475, to fill the row under the joint; even rows have them
        // at x = -3.6, 0 and 3.6.
        const float y = -9.6f + 0.95f * float(row + 1);
        joint({0, y, 0}, {10.8f, 0.05f});
        // The planks' ends, staggered from row to row.
        for (float x = row % 2 == 0 ? -3.6f : -1.8f; x < 5.4f; x += 3.6f) joint({x, y - 0.475f, 0}, {0.05f, 0.95f});
    }
}

// A trigger area that reports the waiter.
TriggerDetector* WaiterArea(Object* o, Vector2 size) {
    auto* box = o->AddComponent<BoxCollider2D>();
    box->size = size;
    box->isTrigger = true;
    auto* detector = o->AddComponent<TriggerDetector>();
    // The filter is a bit mask, not a layer number: layer 8 becomes 1 << 8 = 256. MakeWaiter uses
    // the same constant for the waiter's layer, so both sides must keep reading it from there or
    // the areas stop noticing the waiter.
    detector->detectionLayer = 1 << kWaiterLayer;
    return detector;
}

// Stations differ in what they hand out and in which state: empanadas start Raw and have to pass
// through the fryer, drinks are Good from the start. The sign shows the good picture in both
// cases, so an empanada station advertises the finished food, not the raw one it gives.
void Station(Object* world, const char* name, float x, TypeFood type, StateFood state) {
    Object* o = WorldPicture(name, world, {x, kCounterY, 0}, "station", kFurniture);
    WaiterArea(o, {1.3f, 1.3f});
    o->AddComponent<ClickableElement>();
    auto* station = o->AddComponent<KitchenElement>();
    station->typeSpawn = type;
    station->stateInit = state;
    // A small sign at the back of the counter says what the station hands out.
    WorldPicture("Sign", o, {0, 1.0f, 0}, std::string(FileStem(type)) + "_good", kFurniture + 1, 0.45f);
}


// A user-interface element kept over a world point.
Object* Pinned(Object* parent, const std::string& name, Transform* target, Vector3 offset, Vector2 size) {
    // The element is anchored to the parent's lower left corner with its pivot in the middle, so
    // the pin moves its centre. The offset is in world units while the size is in canvas units:
    // 1.55 up is about 155 reference pixels.
    Object* o = Object::CreateUI(name, parent);
    ui::Place(o, {0, 0}, {0.5f, 0.5f}, {0, 0}, size);
    auto* pin = o->AddComponent<ScreenPin>();
    pin->target = Ref<Transform>(target);
    pin->worldOffset = offset;
    return o;
}

// Lets taps pass through a picture that is only for show, so that a bubble hanging over the room
// does not swallow the tap meant for the place beneath it. The image is returned so the call can
// wrap its creation.
Image* Quiet(Image* image) {
    image->raycastTarget = false;
    return image;
}

// The level is the index into the list of keys: 0 happy, 1 neutral, 2 sad. This is the same order
// as the faces in MakeTable, so a change in one belongs in the other as well.
std::vector<CommentRestaurant> Comments() {
    std::vector<CommentRestaurant> list;
    const char* levels[] = {"restaurant.comments.happy", "restaurant.comments.neutral", "restaurant.comments.sad"};
    for (int level = 0; level < 3; ++level)
        for (const std::string& line : Content::List(levels[level])) list.push_back({level, line});
    return list;
}

// A table lives in two places: its picture, trigger area and seat belong to the world, its bubble
// and the diner's remark to the canvas, pinned to the table's transform. The component holds
// references to both, and the interface parts start hidden until the game shows them.
Table* MakeTable(Object* world, Object* canvas, int index, Vector3 at, const std::vector<CommentRestaurant>& comments) {
    const std::string n = std::to_string(index + 1);
    Object* o = WorldPicture("Table " + n, world, at, "table", kFurniture);
    WaiterArea(o, {1.8f, 1.8f});
    auto* table = o->AddComponent<Table>();
    table->timeStress = kPatienceSeconds;
    Object* seat = Object::Create("Seat", o);
    seat->GetTransform()->SetLocalPosition({0, -1.2f, 0});
    // One seat is registered, 1.2 units below the table's centre, with its flag starting at false.
    // The list takes more entries, but each needs a transform of its own.
    table->transformsSeats.push_back({Ref<Transform>(seat->GetTransform()), false});

    // The order bubble with its four slots and the patience gauge under them.
    Object* bubble = Pinned(canvas, "Order " + n, o->GetTransform(), {0, 1.55f, 0}, {420, 170});
    Quiet(ui::Card(bubble, "Card", theme::surface))->GetObject();
    ui::Stretch(bubble->FindChild("Card"));
    table->orderInfoContainer = Ref<Object>(bubble);
    for (int s = 0; s < 4; ++s) {
        Image* slot = Quiet(ui::Picture(bubble, "Slot " + std::to_string(s + 1), nullptr, {88, 88}));
        // Slots are 88 wide with a step of 98, so they start at 18, 116, 214 and 312 and the last
        // ends at 400 inside the 420 wide bubble. They reach 100 down from the top, which leaves
        // the lower 70 for the face and the gauge.
        ui::Place(slot->GetObject(), {0, 1}, {0, 1}, {18 + 98.0f * float(s), -12}, {88, 88});
        table->orderInfo.emplace_back(slot);
        slot->GetObject()->SetActive(false);
    }
    Image* face = Quiet(ui::Picture(bubble, "Face", Assets::Emoji("😀"), {54, 54}));
    ui::Place(face->GetObject(), {0, 0}, {0, 0}, {18, 10}, {54, 54});
    // The fill lies 4 inside the frame on all sides: the frame runs from 84 to 402 across and 22
    // to 52 up, the fill from 88 to 398 and 26 to 48. Move or resize the two together.
    Image* frame = Quiet(ui::Card(bubble, "Gauge", Color::FromRgb(0xE4E8F0), {318, 30}));
    ui::Place(frame->GetObject(), {0, 0}, {0, 0}, {84, 22}, {318, 30});
    Image* fill = Quiet(ui::Card(bubble, "Fill", theme::success, {310, 22}));
    ui::Place(fill->GetObject(), {0, 0}, {0, 0}, {88, 26}, {310, 22});
    // A filled image is cut off by its fill amount instead of being squeezed, so the gauge
    // shortens without distorting the rounded card.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    table->imgContent = Ref<Image>(frame);
    table->imgFill = Ref<Image>(fill);
    table->imageFront = Ref<Image>(face);
    table->spritesFaces = {Assets::Emoji("😀"), Assets::Emoji("😐"), Assets::Emoji("😞")};
    // These parts are hidden one by one as well as through the bubble, so switching the bubble on
    // shows neither the face nor the gauge until they are activated themselves.
    for (Image* part : {face, frame, fill}) part->GetObject()->SetActive(false);
    bubble->SetActive(false);

    // What the diner says as it leaves, where its order was (the money pop-up rises from the table).
    Object* said = Pinned(canvas, "Comment " + n, o->GetTransform(), {0, 1.55f, 0}, {460, 150});
    // The remark uses the same offset as the order bubble and takes its place. At 460 wide it
    // covers 4.6 units, from 0.3 to 4.9 for a table at x = 2.6, so remarks of the left and right
    // tables do not meet.
    Image* card = Quiet(ui::Card(said, "Card", Color::FromRgb(0xFFF6E8)));
    ui::Stretch(card->GetObject());
    Text* line = ui::Label(said, "Text", "", {.size = 30, .color = theme::text, .alignment = TextAnchor::MiddleCenter, .minSize = 22});
    ui::Stretch(line->GetObject(), 18, 8, 18, 8);
    auto* comment = said->AddComponent<Comment>();
    comment->textComment = Ref<Text>(line);
    comment->commentsRestaurant = comments;
    table->commentDiner = Ref<Comment>(comment);
    said->SetActive(false);
    return table;
}

// The index picks the picture, diner_1 for index 0, so raising kDiners needs further pictures. The
// diner is created at the door and left inactive.
Diner* MakeDiner(Object* parent, int index, Vector3 door) {
    const std::string n = std::to_string(index + 1);
    Object* o = WorldPicture("Diner " + n, parent, door, "diner_" + n, kDiner);
    auto* animator = o->AddComponent<Animator>();
    animator->AddBool("Walking");
    animator->AddState({.name = "Seated", .duration = 0});
    // A light sway while walking.
    animator->AddState({.name = "Walk", .duration = 0.3f, .loop = true, .tweens = {[](Animator& a) -> Tween {
                                                                               // One leg lasts 0.15 seconds, so growing and
                                                                               // shrinking back takes 0.3, the length of the Walk
                                                                               // state. The tween loops without end and relies on
                                                                               // the change of state to finish it.
                                                                               return Tweens::DOScale(a.GetTransform(), 1.08f, 0.15f)
                                                                                   .SetLoops(-1, LoopType::Yoyo);
                                                                           }}});
    animator->AddTransition({.from = "Seated", .to = "Walk", .conditions = {AnimatorCondition::IsTrue("Walking")}});
    animator->AddTransition({.from = "Walk", .to = "Seated", .conditions = {AnimatorCondition::IsFalse("Walking")}});
    // Walking can stop in the middle of a sway, with the scale anywhere between 1 and 1.08.
    // Setting it back on entering Seated keeps a diner from sitting slightly enlarged and from
    // starting its next walk at the wrong size.
    animator->onStateEnter.AddListener(o, [](Object& self, std::string state) {
        if (state == "Seated") self.GetTransform()->SetLocalScale({1, 1, 1});
    });
    auto* diner = o->AddComponent<Diner>();
    diner->animator = Ref<Animator>(animator);
    o->SetActive(false);
    return diner;
}

// The waiter is the moving side of the trigger areas: it has the layer they filter for, a round
// collider and the scene's single rigid body. The body is kinematic, so scripts place it and
// neither gravity nor collisions push it.
Tray* MakeWaiter(Object* world) {
    Object* o = WorldPicture("Waiter", world, {0, -6, 0}, "waiter", kWaiter);
    o->layer = kWaiterLayer;
    o->AddComponent<CircleCollider2D>()->radius = 0.45f;
    o->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    auto* tray = o->AddComponent<Tray>();
    // The hands are empty child objects that mark where carried food sits, mirrored at 0.38 to
    // either side. As children they follow the waiter, and food, at a higher sorting order, is
    // drawn over it.
    Object* left = Object::Create("LeftHand", o);
    left->GetTransform()->SetLocalPosition({-0.38f, 0.42f, 0});
    Object* right = Object::Create("RightHand", o);
    right->GetTransform()->SetLocalPosition({0.38f, 0.42f, 0});
    tray->leftHand.seatTransform = Ref<Transform>(left->GetTransform());
    tray->rightHand.seatTransform = Ref<Transform>(right->GetTransform());
    auto* animator = o->AddComponent<Animator>();
    animator->AddBool("Held");
    animator->AddState({.name = "Idle", .duration = 0});
    tray->animator = Ref<Animator>(animator);
    o->AddComponent<MovementCharacter>();
    return tray;
}

} // namespace

void BuildRestaurantScene(Scene&) {
    Object* cameraObject = Object::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    // The camera stands back along z so that the world, laid out at z = 0, is in front of it.
    cameraObject->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = kCameraHalfHeight;
    camera->backgroundColor = Color::FromRgb(0xEADCC4);

    // ---- the world ----
    Object* world = Object::Create("Restaurant");
    Floor(world);
    WorldPicture("Counter", world, {0, kCounterY + 0.2f, 0}, "counter", kFloor + 10);
    // This point serves twice: diners are created here, and the controller gets it as the exit. It
    // lies half a unit above the bottom edge of the view at -9.6.
    const Vector3 door{0, -9.1f, 0};
    WorldPicture("Door", world, door, "door", kFloor + 10);

    Object* menuObject = Object::Create("Menu", world);
    auto* menu = menuObject->AddComponent<PoolSpritesAdmin>();
    for (TypeFood type : {TypeFood::EmpanadaCarne, TypeFood::EmpanadaPollo, TypeFood::Cola, TypeFood::Lima})
        menu->sprList.push_back(MenuEntry(type));

    Object* poolObject = Object::Create("Pool", world);
    auto* pool = poolObject->AddComponent<PoolObjectFood>();
    // The pool must follow the menu, since it takes type and first picture from its entries: four
    // types of six make 24 inactive objects. Creating them now means that serving food needs no
    // new objects during play.
    for (const SpriteFood& entry : menu->sprList)
        for (int i = 0; i < kFoodsPerType; ++i) {
            Object* f = Object::Create(std::string(FileStem(entry.foodType)) + " " + std::to_string(i + 1), poolObject);
            f->GetTransform()->SetLocalScale({0.72f, 0.72f, 1});
            auto* look = f->AddComponent<SpriteRenderer>();
            look->sprite = entry.Raw;
            look->sortingOrder = kFood;
            auto* food = f->AddComponent<Food>();
            food->foodType = entry.foodType;
            food->renderSprt = Ref<SpriteRenderer>(look);
            pool->foods.emplace_back(food);
            f->SetActive(false);
        }

    // The stations stand 1.6 apart with areas 1.3 wide, which leaves a gap of 0.3: Carne covers
    // -4.95 to -3.65, Pollo -3.35 to -2.05. Wider areas would overlap, and the waiter could then
    // stand at two stations at once.
    Station(world, "Carne", -4.3f, TypeFood::EmpanadaCarne, StateFood::Raw);
    Station(world, "Pollo", -2.7f, TypeFood::EmpanadaPollo, StateFood::Raw);
    Station(world, "Cola", -1.1f, TypeFood::Cola, StateFood::Good);
    Station(world, "Lima", 0.5f, TypeFood::Lima, StateFood::Good);
    Object* fryer = WorldPicture("Fryer", world, {2.5f, kCounterY, 0}, "fryer", kFurniture);
    WaiterArea(fryer, {1.4f, 1.4f});
    fryer->AddComponent<Fryer>();
    Object* bin = WorldPicture("Bin", world, {4.3f, kCounterY, 0}, "bin", kFurniture);
    WaiterArea(bin, {1.2f, 1.2f});
    bin->AddComponent<ClickableElement>();
    bin->AddComponent<Garbage>();

    MakeWaiter(world);

    // ---- the interface ----
    Object* canvas = ui::Canvas();
    ui::Sounds(canvas, false);

    const auto comments = Comments();
    // The array is sized by kTables. Raising the constant without adding a place compiles, but the
    // extra table gets a default position; lowering it below the number of places does not
    // compile.
    const Vector3 tablePlaces[kTables] = {{-2.6f, 1.6f, 0}, {2.6f, 1.6f, 0}, {-2.6f, -3.6f, 0}, {2.6f, -3.6f, 0}};
    std::vector<Table*> tables;
    // The bubbles get a layer of their own, created before the bar, the pop-up and the closing
    // panel, so that these later siblings are drawn over them.
    Object* tablesLayer = Object::CreateUI("Tables", canvas);
    ui::Stretch(tablesLayer);
    for (int i = 0; i < kTables; ++i) tables.push_back(MakeTable(world, tablesLayer, i, tablePlaces[i], comments));

    Object* dinersObject = Object::Create("Diners", world);
    auto* handler = dinersObject->AddComponent<DinersHandler>();
    // There are five diners for four tables with one seat each, so one is still free when the room
    // is full.
    for (int i = 0; i < kDiners; ++i) handler->diners.emplace_back(MakeDiner(dinersObject, i, door));

    // The top bar: back, the countdown and the money.
    Image* bar = ui::Card(canvas, "TopBar", theme::surface);
    ui::Place(bar->GetObject(), {0.5f, 1}, {0.5f, 1}, {0, -20}, {1040, 230});
    // The text matches kGameSeconds, 120 seconds, and stands until the controller writes the
    // running time; change both together.
    Text* time = ui::Label(bar->GetObject(), "Time", "02:00", {.size = theme::fontTitle, .color = theme::primaryDark, .bold = true});
    ui::Place(time->GetObject(), {0.5f, 1}, {0.5f, 1}, {0, -18}, {300, 96});
    Text* money = ui::Label(bar->GetObject(), "Money", "$0", {.size = theme::fontHeading, .color = theme::success, .bold = true,
                                                            .alignment = TextAnchor::MiddleRight, .minSize = 30});
    ui::Place(money->GetObject(), {1, 1}, {1, 1}, {-36, -22}, {300, 90});
    Text* hint = ui::Label(bar->GetObject(), "Hint", Content::Text("restaurant.hint"),
                           {.size = 30, .color = theme::textMuted, .alignment = TextAnchor::MiddleCenter, .minSize = 24});
    ui::Place(hint->GetObject(), {0.5f, 0}, {0.5f, 0}, {0, 14}, {980, 90});
    auto* counter = money->GetObject()->AddComponent<ScoreShow>();
    counter->prefix = "$";
    counter->textMoney = Ref<Text>(money);

    // The money a table paid, flying to the counter.
    Object* popUp = Object::CreateUI("MoneyPopUp", canvas);
    ui::Place(popUp, {0, 0}, {0.5f, 0.5f}, {0, 0}, {300, 110});
    Image* popCard = Quiet(ui::Card(popUp, "Card", theme::accent));
    ui::Stretch(popCard->GetObject());
    Text* popText = ui::Label(popUp, "Text", "", {.size = theme::fontHeading, .color = theme::surface, .bold = true});
    ui::Stretch(popText->GetObject());
    // Scale zero hides the pop-up while its object stays active, unlike the bubbles, which are
    // switched off.
    popUp->GetTransform()->SetLocalScale({0, 0, 0});
    auto* popAdmin = popUp->AddComponent<MoneyDisplayAdmin>();
    popAdmin->textMoney = Ref<Text>(popText);
    popAdmin->targetPos = Ref<RectTransform>(money->GetRectTransform());

    // The end of the shift.
    Object* over = ui::Panel(canvas, "GameOver", ui::Visibility::Hidden);
    over->AddComponent<Image>()->color = theme::scrim;
    Image* overCard = ui::Card(over, "Card", theme::surface);
    ui::PlaceCenter(overCard->GetObject(), {theme::dialogWidth, 1040});
    Object* column = ui::AsColumn(overCard->GetObject(), {.top = theme::cardPadding});
    ui::Picture(column, "Picture", Assets::Emoji("🥟"), {180, 180});
    ui::Label(column, "Title", Content::Text("restaurant.gameOver.title"),
              {.size = theme::fontHeading, .color = theme::primaryDark, .bold = true, .box = {820, 90}});
    ui::Label(column, "Text", Content::Text("restaurant.gameOver.text"),
              {.size = theme::fontSmall, .color = theme::textMuted, .box = {820, 110}});
    Object* scores = ui::Row(column, "Scores", {820, 170});
    // Both boxes are built alike apart from name, label and colour. Two of 398 take 796 of the 820
    // wide row, leaving 24 between them. The number's label is returned so the controller can fill
    // it in.
    auto scoreBox = [&](const char* name, const char* key, Color color) {
        Image* box = ui::Card(scores, name, Color::Lerp(theme::surface, color, 0.12f), {398, 170});
        ui::Label(box->GetObject(), "Label", Content::Text(key), {.size = theme::fontSmall - 4, .color = theme::textMuted, .box = {380, 60}});
        ui::Place(box->GetObject()->FindChild("Label"), {0.5f, 1}, {0.5f, 1}, {0, -12}, {380, 60});
        Text* value = ui::Label(box->GetObject(), "Value", "$0", {.size = theme::fontHeading, .color = color, .bold = true, .minSize = 30});
        ui::Place(value->GetObject(), {0.5f, 0}, {0.5f, 0}, {0, 14}, {380, 90});
        return value;
    };
    Text* scoreText = scoreBox("Score", "restaurant.gameOver.score", theme::success);
    Text* bestText = scoreBox("Best", "restaurant.gameOver.best", theme::primary);
    ui::Gap(column, 30);
    Button* replay = ui::Button(column, "Replay", Content::Text("restaurant.gameOver.replay"), ui::ButtonStyle::Primary, theme::dialogButtonSize);
    Button* leave = ui::Button(column, "Leave", Content::Text("restaurant.gameOver.leave"), ui::ButtonStyle::Secondary, theme::dialogButtonSize);

    // Made after the closing panel, so the back button stays above the panel's scrim.
    Button* back = ui::BackButton(canvas);
    ui::Loader(canvas);

    // ---- the service ----
    Object* game = Object::Create("Game");
    auto* timer = game->AddComponent<Timer>();
    timer->countTime = kGameSeconds;
    timer->rest = true;
    timer->timerType = TypeTimer::Minutes;
    auto* controller = game->AddComponent<AdminGameController>();
    // The controller gets the tables in the order of tablePlaces: upper left, upper right, lower
    // left, lower right.
    for (Table* t : tables) controller->tablesRestaurant.emplace_back(t);
    controller->exit = door;
    controller->dinerHandler = Ref<DinersHandler>(handler);
    controller->dificultyTables = 3;
    // The best score is stored under this key, so changing its text would leave the scores already
    // on devices unread.
    controller->dataTarget = std::make_shared<KeyMemoryData>(kBestScoreKey);
    controller->timer = Ref<Timer>(timer);
    controller->textTime = Ref<Text>(time);
    controller->moneyDisplay = Ref<MoneyDisplayAdmin>(popAdmin);
    controller->scoreShow = Ref<ScoreShow>(counter);
    controller->panelGameOver = Ref<Object>(over);
    controller->textScoreGameOver = Ref<Text>(scoreText);
    controller->textMaxScoreGameOver = Ref<Text>(bestText);

    // ---- wiring ----
    ui::LeadsBackTo(back, scenes::Menu);
    // Playing again loads the whole scene anew rather than resetting tables, pool, timer and money
    // one by one. Without a SceneLoader instance the tap does nothing.
    replay->onClick.AddListener(canvas, [](Object&) {
        if (SceneLoader* l = SceneLoader::Instance()) l->LoadSceneWithFade(scenes::Restaurant);
    });
    leave->onClick.AddListener(canvas, [](Object&) {
        if (SceneLoader* l = SceneLoader::Instance()) l->LoadSceneWithFade(scenes::Menu);
    });
}

} // namespace halden
