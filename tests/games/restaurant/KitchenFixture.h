/*
 * Builds a small playable restaurant scene in code and gives the tests short verbs to act on it.
 * Restaurant::Build loads the scene through the harness, wires the components to one another by
 * hand and steps one frame; a test then taps, lets time run or calls components directly, and
 * reads their fields. The helpers that make objects run inside Build's load callback, because they
 * rely on what it has already created, such as the canvas. The raw pointers kept in the fixture
 * refer to the scene of the latest Build. The random source is shared, so a test that needs
 * certain draws seeds it just before they happen.
 */
#pragma once
// A small restaurant built by hand for the tests: a camera (1 world unit = 100 pixels of the
// harness's 1080×1920 screen), the waiter with its tray, stations, the fryer, the bin, tables
// with one seat each, the pools, the controller with its countdown and diners. Positions in
// world units:
//
//     Cola (-3, 5)   Carne (-1.5, 5)   Fryer (1.5, 5)   Bin (3, 5)
//                        waiter (0, 0)
//     tables (-2.5, -4), (2.5, -4), ...          door (0, -8)

#include "core/KeyMemoryData.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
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
#include "platform/settings/SettingsStore.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "platform/system/Random.h"
#include "tests/engine/UiTestSupport.h"
#include "tests/platform/TestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kitchen {

using namespace halden;
using engine::Object;
using engine::Vector3;

// BuildWaiter puts the waiter on this layer and Area turns the same number into a mask bit (1 << 8
// = 256). If the two differed, no area would notice the waiter.
constexpr int kWaiterLayer = 8;
// The controller's best score is kept under this key, and the tests read, set and delete the same
// key in the settings store.
constexpr const char* kBestScoreKey = "RESTAURANT_MAX_SCORE_I";

// The words form the first half of the picture names, so expectations such as "cola_good" depend
// on them. A value outside the four cases gives "?" and not null, which keeps it usable in a
// std::string.
inline const char* NameOf(TypeFood t) {
    switch (t) {
    case TypeFood::EmpanadaCarne: return "carne";
    case TypeFood::EmpanadaPollo: return "pollo";
    case TypeFood::Cola: return "cola";
    case TypeFood::Lima: return "lima";
    }
    return "?";
}

// The pictures are passed by position in the order raw, good, over. They are placeholders told
// apart by name alone: Lima gives "lima_raw", "lima_good" and "lima_over", so a picture's name
// reveals both the type and the cooking state.
inline SpriteFood MenuEntry(TypeFood t) {
    const std::string n = NameOf(t);
    return {t, engine::Sprite::CreateMissing(n + "_raw"), engine::Sprite::CreateMissing(n + "_good"),
            engine::Sprite::CreateMissing(n + "_over")};
}

// Tests fill this with designated initializers, which C++ accepts only in declaration order. A new
// field must therefore go where existing calls such as {.tables = 1, .diners = 2, .countdown =
// 0.5f} still compile.
struct Options {
    int tables = 1;
    int diners = 0;            // none: the tests drive the tables themselves
    int dificultyTables = 1;
    // Long enough that no test reaches game over unless it sets a shorter countdown.
    float countdown = 1000;
    int foodsPerType = 4;
    std::vector<TypeFood> menu = {TypeFood::EmpanadaCarne, TypeFood::EmpanadaPollo, TypeFood::Cola, TypeFood::Lima};
    // Seconds a diner waits before the gauge is empty; MakeTable copies it into timeStress.
    float patience = 10;
};

// The random source set so that its next draws from RangeInt(0, n) are `picks`.
inline void SeedFor(const std::vector<int>& picks, int n) {
    // Tries seeds in turn until one gives the whole sequence. With n = 4, two picks match about
    // one seed in 16, so the search is short; long pick lists make it grow by a factor of n each.
    for (uint64_t seed = 1; seed < 100000; ++seed) {
        platform::Random::Seed(seed);
        bool all = true;
        // Once a draw differs, && skips the remaining draws of this seed. That does no harm, as
        // the next round seeds again.
        for (int p : picks) all = all && platform::Random::Shared().RangeInt(0, n) == p;
        if (all) {
            // The check itself used up the draws, so the seed is set again to put the generator
            // back at the first pick.
            platform::Random::Seed(seed);
            return;
        }
    }
    // Marks the test as failed but lets it run on, with the generator wherever the last attempt
    // left it.
    ADD_FAILURE() << "no seed gives the wanted draws";
}

// GoogleTest makes a new fixture object for each test, so the settings folder, harness and
// pointers are not carried over from one test to the next.
class Restaurant : public ::testing::Test {
protected:
    void SetUp() override {
        // Best scores go to a database in this test's own temporary folder, so one stored by
        // another test cannot leak in.
        platform::SettingsStore::SetInstance(std::make_unique<platform::SqliteSettingsStore>(temp / "settings.db"));
        // A fixed seed makes draws that no test chooses, such as the size of a seated diner's
        // order, the same on every run.
        platform::Random::Seed(11);
    }
    // Runs before the fixture's members are destroyed, so the store is replaced while its folder
    // still exists.
    void TearDown() override { platform::SettingsStore::SetInstance(nullptr); }

    // The single pointers are simply overwritten by a second call, but the settings store is not
    // reset: a best score stored after one Build is still there for the next.
    void Build(Options options = {}) {
        opts = options;
        // A test may build the restaurant again: the last build's objects are gone with its scene.
        tables.clear();
        diners.clear();
        h.Load([&](engine::Scene&) {
            Object* cam = Object::Create("Main Camera");
            cam->tag = "MainCamera";
            cam->GetTransform()->SetPosition({0, 0, -10});
            // Half the visible height: 2 × 9.6 = 19.2 units over 1920 pixels gives the 100 pixels
            // per unit that the tests' tap positions rely on.
            cam->AddComponent<engine::Camera>()->orthographicSize = 9.6f;
            canvas = uitest::MakeCanvas();

            Object* menuObject = Object::Create("Menu");
            menu = menuObject->AddComponent<PoolSpritesAdmin>();
            // The chosen menu goes in first, so index i of opts.menu is also index i of sprList.
            // Order's picks depend on this.
            for (TypeFood t : opts.menu) menu->sprList.push_back(MenuEntry(t));
            allPictures = {MenuEntry(TypeFood::EmpanadaCarne), MenuEntry(TypeFood::EmpanadaPollo), MenuEntry(TypeFood::Cola),
                           MenuEntry(TypeFood::Lima)};
            // Types left off the menu are appended behind it, so an item of any of the four types
            // finds its pictures.
            for (auto& e : allPictures)
                if (std::find(opts.menu.begin(), opts.menu.end(), e.foodType) == opts.menu.end()) menu->sprList.push_back(e);

            Object* poolObject = Object::Create("Pool");
            pool = poolObject->AddComponent<PoolObjectFood>();
            // With the default of 4 per type this makes 16 items. They start inactive under the
            // pool object, the same condition a reset item returns to.
            for (TypeFood t : {TypeFood::EmpanadaCarne, TypeFood::EmpanadaPollo, TypeFood::Cola, TypeFood::Lima})
                for (int i = 0; i < opts.foodsPerType; ++i) {
                    Object* f = Object::Create(std::string(NameOf(t)) + std::to_string(i), poolObject);
                    auto* food = f->AddComponent<Food>();
                    food->foodType = t;
                    food->renderSprt = engine::Ref<engine::SpriteRenderer>(f->AddComponent<engine::SpriteRenderer>());
                    pool->foods.emplace_back(food);
                    f->SetActive(false);
                }

            BuildWaiter();
            cola = Station("Cola", -3, TypeFood::Cola, StateFood::Good);
            carne = Station("Carne", -1.5f, TypeFood::EmpanadaCarne, StateFood::Raw);
            Object* fryerObject = Area("Fryer", {1.5f, 5, 0});
            // Unlike the stations and the bin, the fryer gets no ClickableElement: walking in is
            // enough to use it.
            fryer = fryerObject->AddComponent<Fryer>();
            Object* binObject = Area("Bin", {3, 5, 0});
            binObject->AddComponent<ClickableElement>();
            bin = binObject->AddComponent<Garbage>();

            Object* gameObject = Object::Create("Game");
            controller = gameObject->AddComponent<AdminGameController>();
            controller->dificultyTables = opts.dificultyTables;
            // The same point where the diners are placed below, so they leave by the door they
            // came through.
            controller->exit = {0, -8, 0};
            controller->dataTarget = std::make_shared<KeyMemoryData>(kBestScoreKey);
            timer = gameObject->AddComponent<Timer>();
            timer->countTime = opts.countdown;
            controller->timer = engine::Ref<Timer>(timer);
            controller->textTime = engine::Ref<engine::Text>(Label("Time"));
            popUp = uitest::MakeRect("PopUp", canvas, 0, 0, 300, 100)->AddComponent<MoneyDisplayAdmin>();
            popUp->textMoney = engine::Ref<engine::Text>(Label("PopUpText", popUp->GetObject()));
            Object* counterObject = uitest::MakeRect("Counter", canvas, 800, 1800, 200, 100);
            // The pop-up flies to the counter, so the counter object has to exist before this
            // reference is set.
            popUp->targetPos = engine::Ref<engine::RectTransform>(counterObject->GetRectTransform());
            score = counterObject->AddComponent<ScoreShow>();
            score->textMoney = engine::Ref<engine::Text>(counterObject->AddComponent<engine::Text>());
            controller->moneyDisplay = engine::Ref<MoneyDisplayAdmin>(popUp);
            controller->scoreShow = engine::Ref<ScoreShow>(score);
            Object* panel = uitest::MakeRect("GameOver", canvas, 0, 0, 1080, 1920);
            controller->panelGameOver = engine::Ref<Object>(panel);
            controller->textScoreGameOver = engine::Ref<engine::Text>(Label("Score", panel));
            controller->textMaxScoreGameOver = engine::Ref<engine::Text>(Label("Best", panel));
            // Hidden until game over; the tests take its becoming active as the sign that the
            // panel was shown.
            panel->SetActive(false);

            // Filled in index order, so tables[i] and the controller's entry i are the same table.
            for (int i = 0; i < opts.tables; ++i) tables.push_back(MakeTable(i));
            for (Table* t : tables) controller->tablesRestaurant.emplace_back(t);

            Object* dinersObject = Object::Create("Diners");
            handler = dinersObject->AddComponent<DinersHandler>();
            for (int i = 0; i < opts.diners; ++i) {
                Object* d = Object::Create("Diner" + std::to_string(i), dinersObject);
                d->GetTransform()->SetPosition({0, -8, 0});
                diners.push_back(d->AddComponent<Diner>());
                handler->diners.emplace_back(diners.back());
                // Diners wait hidden at the door; an active diner is one that has been sent in.
                d->SetActive(false);
            }
            controller->dinerHandler = engine::Ref<DinersHandler>(handler);
        });
        // One frame lets the components start up before the test touches them. In tests with
        // diners it also sends the first one in.
        h.Step(1, 0.02f);
    }

    // Without a parent the label hangs on the canvas, so the canvas must have been made first.
    engine::Text* Label(const std::string& name, Object* parent = nullptr) {
        return uitest::MakeRect(name, parent ? parent : canvas, 0, 0, 200, 80)->AddComponent<engine::Text>();
    }

    void BuildWaiter() {
        Object* w = Object::Create("Waiter");
        w->layer = kWaiterLayer;
        w->AddComponent<engine::CircleCollider2D>()->radius = 0.4f;
        // Kinematic: the walk sets the position, and gravity or collisions do not push the waiter
        // off course.
        w->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
        tray = w->AddComponent<Tray>();
        Object* left = Object::Create("LeftHand", w);
        left->GetTransform()->SetLocalPosition({-0.35f, 0.45f, 0});
        Object* right = Object::Create("RightHand", w);
        right->GetTransform()->SetLocalPosition({0.35f, 0.45f, 0});
        // Hands are child objects, so a carried item parented to one moves with the waiter. Tests
        // tell the hands apart by comparing an item's parent with these seats.
        tray->leftHand.seatTransform = engine::Ref<engine::Transform>(left->GetTransform());
        tray->rightHand.seatTransform = engine::Ref<engine::Transform>(right->GetTransform());
        waiter = w->AddComponent<MovementCharacter>();
    }

    // Shared base of stations, fryer, bin and tables: a trigger box that reports the waiter
    // without blocking him. The default box reaches 0.6 units from its centre to each side.
    Object* Area(const std::string& name, Vector3 at, engine::Vector2 size = {1.2f, 1.2f}) {
        Object* o = Object::Create(name);
        o->GetTransform()->SetPosition(at);
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->size = size;
        box->isTrigger = true;
        o->AddComponent<TriggerDetector>()->detectionLayer = 1 << kWaiterLayer;
        return o;
    }

    // Stations share the row y = 5, so the caller picks just x. The state is what the item has
    // when handed out: Good for the cola, Raw for the empanada that still has to be fried.
    KitchenElement* Station(const std::string& name, float x, TypeFood type, StateFood state) {
        Object* o = Area(name, {x, 5, 0});
        o->AddComponent<ClickableElement>();
        auto* station = o->AddComponent<KitchenElement>();
        station->typeSpawn = type;
        station->stateInit = state;
        return station;
    }

    Table* MakeTable(int i) {
        // Even tables stand left and odd ones right, with a new row 3 units lower after every two.
        // Table 3: 3 % 2 = 1 gives x = 2.5, and 3 / 2 = 1 gives y = -4 - 3 = -7.
        const float x = i % 2 == 0 ? -2.5f : 2.5f;
        const float y = -4.0f - 3.0f * float(i / 2);
        Object* o = Area("Table" + std::to_string(i), {x, y, 0}, {2, 2});
        auto* table = o->AddComponent<Table>();
        table->timeStress = opts.patience;
        Object* seat = Object::Create("Seat", o);
        // The table's box reaches 1 unit from its centre, so a seat at 1.3 lies just outside it.
        // For table 0 the seat is at (-1.2, -4).
        seat->GetTransform()->SetLocalPosition({1.3f, 0, 0});
        // false marks the seat as free.
        table->transformsSeats.push_back({engine::Ref<engine::Transform>(seat->GetTransform()), false});
        Object* bubble = uitest::MakeRect("Bubble" + std::to_string(i), canvas, 0, 0, 400, 100);
        table->orderInfoContainer = engine::Ref<Object>(bubble);
        // Four slots of 100 pixels fill the 400-pixel bubble, one per item of the largest order
        // the tests expect.
        for (int s = 0; s < 4; ++s) {
            Object* slot = uitest::MakeRect("Slot" + std::to_string(s), bubble, 100.0f * float(s), 0, 100, 100);
            table->orderInfo.emplace_back(slot->AddComponent<engine::Image>());
            slot->SetActive(false);
        }
        bubble->SetActive(false);
        for (int f = 0; f < 3; ++f) table->spritesFaces[size_t(f)] = engine::Sprite::CreateMissing("face" + std::to_string(f));
        // Makes one hidden image of the patience display. The Filled type lets part of it be
        // drawn, as a gauge needs.
        auto gauge = [&](const char* name) {
            Object* g = uitest::MakeRect(name + std::to_string(i), canvas, 0, 0, 100, 20);
            auto* img = g->AddComponent<engine::Image>();
            img->type = engine::Image::Type::Filled;
            g->SetActive(false);
            return engine::Ref<engine::Image>(img);
        };
        table->imgContent = gauge("Frame");
        table->imgFill = gauge("Fill");
        table->imageFront = gauge("Face");
        Object* bubbleComment = uitest::MakeRect("Comment" + std::to_string(i), canvas, 0, 0, 400, 100);
        auto* comment = bubbleComment->AddComponent<Comment>();
        comment->textComment = engine::Ref<engine::Text>(bubbleComment->AddComponent<engine::Text>());
        // Keyed by mood: 0 appears with the full tip, 1 with the small one and 2 when there is
        // none, so the text tells which tip bound was applied.
        comment->commentsRestaurant = {{0, "feliz"}, {1, "normal"}, {2, "triste"}};
        table->commentDiner = engine::Ref<Comment>(comment);
        bubbleComment->SetActive(false);
        return table;
    }

    // ---- acting ----

    // A tap at a world point through the event system (and the pointer on colliders).
    void TapWorld(Vector3 world) {
        // For this camera the point (-3, 5) lies 300 pixels left of the screen's centre and 500
        // above it.
        const Vector3 screen = engine::Camera::main()->WorldToScreenPoint(world);
        pointer.Tap({screen.x, screen.y});
    }
    // A walk lasts one second at most, so the default 1.2 s leaves 0.2 s for the arrival to take
    // effect.
    void TapAndWalk(Object* target, float seconds = 1.2f) {
        TapWorld(target->GetTransform()->position());
        h.RunFor(seconds, 0.02f);
    }
    Vector3 WaiterAt() const { return tray->GetTransform()->position(); }
    // A free item of the type, cooked to `state`, straight onto the tray.
    Food* Carry(TypeFood type, StateFood state) {
        // The pool must still hold a free item of this type; with the default options that means
        // at most four in use at once.
        Food* f = pool->GetFoodObject(type, WaiterAt());
        EXPECT_NE(f, nullptr);
        f->defaultState = state;
        // Must follow the line above, since the cooking time and state are derived from
        // defaultState. It also leaves the item inactive, which is why it is activated next.
        f->RestoreSettings();
        f->GetObject()->SetActive(true);
        tray->PutFoodOnTray(f);
        return f;
    }
    std::vector<std::string> TrayNames() const {
        std::vector<std::string> out;
        // Names come in tray order, so comparing the list checks type, cooking state and position
        // together. "?" stands for an entry whose item is gone.
        for (auto& r : tray->foodsInTray) out.push_back(r.Get() ? r->renderSprt->sprite->name() : "?");
        return out;
    }
    // The table waits with an order drawn from the menu's entries `picks` (indices into sprList).
    void Order(Table* table, const std::vector<int>& picks) {
        // Has to come right before CallWaiter: any draw in between would shift the sequence and
        // give another order.
        SeedFor(picks, int(menu->sprList.size()));
        // Stands in for a seated diner, as these tests usually build none.
        table->transformsSeats[0].held = true;
        table->CallWaiter(int(picks.size()));
    }

    // Members are destroyed in reverse order, so declaring the folder first keeps it until the
    // harness is gone.
    testsupport::TempFolder temp;
    engine::testing::Harness h;
    // Bound to h, so it must stay declared after it.
    uitest::Pointer pointer{h};
    Options opts;
    // This pointer and those below do not own anything; they are null until Build and belong to
    // its scene.
    Object* canvas = nullptr;
    PoolSpritesAdmin* menu = nullptr;
    std::vector<SpriteFood> allPictures;
    PoolObjectFood* pool = nullptr;
    Tray* tray = nullptr;
    MovementCharacter* waiter = nullptr;
    KitchenElement* cola = nullptr;
    KitchenElement* carne = nullptr;
    Fryer* fryer = nullptr;
    Garbage* bin = nullptr;
    AdminGameController* controller = nullptr;
    Timer* timer = nullptr;
    MoneyDisplayAdmin* popUp = nullptr;
    ScoreShow* score = nullptr;
    DinersHandler* handler = nullptr;
    std::vector<Table*> tables;
    std::vector<Diner*> diners;
};

} // namespace kitchen
