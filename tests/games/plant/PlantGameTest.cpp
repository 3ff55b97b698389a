// The plant game through the real event system and the real physics: tools dragged onto the
// plant, the need's delays, the bar, the hints, the success and the time-out.

#include "games/kit/DraggableImageEventHandler.h"
#include "games/kit/Timer.h"
#include "games/plant/DragAttendantPlant.h"
#include "games/plant/GameControllerPlant.h"
#include "games/plant/PlantController.h"
#include "games/plant/PlantVisualEffects.h"
#include "moods/SummaryController.h"

#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "platform/system/Random.h"
#include "tests/engine/UiTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using namespace halden;
using engine::Object;
using engine::Ref;
using engine::Vector2;

// Answers the curtains' message as the animation components do, and notes it.
class CurtainsRecorder : public engine::Component {
public:
    // May stay null, in which case the messages are still answered but not noted.
    std::vector<int>* journal = nullptr;
    // The message is registered under its name, so a sender reaches Play without knowing this
    // class.
    void Awake() override { AddMessage("ActiveAnimation", &CurtainsRecorder::Play); }
    void Play(int argument) {
        if (journal) journal->push_back(argument);
    }
};

// A rectangle centred at (x, y) of the canvas.
Object* Box(const std::string& name, Object* parent, float x, float y, float w, float h) {
    // MakeHitRect takes a corner, hence the half sizes. Once the pivot moves to the middle,
    // anchoredPosition must be the centre, or the rectangle would be off by half its size.
    Object* o = uitest::MakeHitRect(name, parent, x - w / 2, y - h / 2, w, h);
    o->GetRectTransform()->pivot = {0.5f, 0.5f};
    o->GetRectTransform()->anchoredPosition = {x, y};
    return o;
}

// Builds the whole plant screen in code and keeps pointers to the parts the tests look at. The
// default of 600 seconds keeps the countdown out of tests that are not about it, and toWin is the
// number of right answers that fills the bar.
struct PlantBoard {
    engine::testing::Harness h;
    uitest::Pointer pointer{h};
    PlantController* plant = nullptr;
    PlantVisualEffects* effects = nullptr;
    GameControllerPlant* game = nullptr;
    Timer* timer = nullptr;
    engine::Slider* bar = nullptr;
    engine::Text* need = nullptr;
    engine::Image* picture = nullptr;
    Object* success = nullptr;
    Object* timeOut = nullptr;
    Object* correct = nullptr;
    Object* window = nullptr;
    Object* note = nullptr;
    Object* music = nullptr;
    Object* bug = nullptr;
    std::vector<int> curtains;
    std::map<TypePlantAction, Object*> tools;

    explicit PlantBoard(float roundSeconds = 600, float toWin = 3) {
        // Seeded before the scene loads, so that the random choice of needs is the same on every
        // run.
        platform::Random::Seed(7);
        h.Load([&](engine::Scene&) {
            Object* canvas = uitest::MakeCanvas();
            Object* p = Box("Plant", canvas, 540, 1200, 300, 300);
            picture = p->AddComponent<engine::Image>();
            p->AddComponent<engine::BoxCollider2D>()->size = {300, 300};
            p->GetComponent<engine::BoxCollider2D>()->isTrigger = true;
            plant = p->AddComponent<PlantController>();
            // Set while loading, before the first frame runs.
            plant->SetMaxPercentage(toWin);
            effects = p->AddComponent<PlantVisualEffects>();
            // Makes an object that starts inactive, so a test that finds it active knows the game
            // has shown it.
            auto hidden = [&](const std::string& n) {
                Object* o = Box(n, canvas, 100, 1800, 10, 10);
                o->SetActive(false);
                return o;
            };
            correct = hidden("Correct");
            window = hidden("Shade");
            note = hidden("Note");
            music = hidden("Music");
            bug = hidden("Bug");
            Object* c = Box("Curtains", canvas, 100, 1800, 10, 10);  // always in the room
            c->AddComponent<CurtainsRecorder>()->journal = &curtains;
            need = Box("Need", canvas, 540, 1700, 600, 100)->AddComponent<engine::Text>();
            bar = Box("Bar", canvas, 540, 800, 600, 60)->AddComponent<engine::Slider>();
            effects->sliderProgress = Ref<engine::Slider>(bar);
            effects->textNeeds = Ref<engine::Text>(need);
            // Actions are numbered from 0 without gaps, so the index serves as the action. Texts
            // carry their action with them, while sprites are told apart by name: Picture()
            // returns "plant_Compost" for compost.
            for (int i = 0; i < kPlantActionCount; ++i) {
                const auto a = TypePlantAction(i);
                effects->plantTexts.push_back({a, "necesito " + std::string(PlantActionName(a))});
                effects->spritesPlants.push_back(engine::Sprite::CreateMissing("plant_" + std::string(PlantActionName(a))));
            }
            effects->correctEffect = Ref<Object>(correct);
            effects->renderComponent = Ref<engine::Image>(picture);
            effects->windowElements = {Ref<Object>(window)};
            effects->curtains = Ref<Object>(c);
            effects->musicElementsIncorrects = {Ref<Object>(note)};
            effects->musicElementsCorrects = {Ref<Object>(music)};
            effects->pestisideElements = {Ref<Object>(bug)};
            for (int i = 0; i < kPlantActionCount; ++i) {
                Object* slot = Box("Slot " + std::to_string(i), canvas, 140 + 200 * float(i), 200, 160, 160);
                Object* tool = Box("Tool", slot, 0, 0, 120, 120);
                // Both anchors go to the middle of the slot and the position is set again relative
                // to them, so the tool's home is local position (0, 0, 0). The tests compare with
                // that to see that a tool went back.
                tool->GetRectTransform()->anchorMin = tool->GetRectTransform()->anchorMax = {0.5f, 0.5f};
                tool->GetRectTransform()->anchoredPosition = {0, 0};
                tool->AddComponent<DraggableImageEventHandler>();
                tool->AddComponent<DragAttendantPlant>()->plantAction = TypePlantAction(i);
                // Tool and plant both have trigger colliders, so they report touching without
                // pushing each other.
                auto* area = tool->AddComponent<engine::BoxCollider2D>();
                area->size = {120, 120};
                area->isTrigger = true;
                tools[TypePlantAction(i)] = tool;
            }
            Object* summaryObject = Box("Summary", canvas, 540, 960, 10, 10);
            auto* summary = summaryObject->AddComponent<SummaryController>();
            success = hidden("Success");
            timeOut = hidden("TimeOut");
            summary->sucesfullyScreen = Ref<Object>(success);
            summary->timeOutScreen = Ref<Object>(timeOut);
            Object* round = Box("Game", canvas, 10, 10, 1, 1);
            timer = round->AddComponent<Timer>();
            // The round length has to be in place before the first frame, from which the timer
            // counts down.
            timer->countTime = roundSeconds;
            timer->timerType = TypeTimer::Minutes;
            game = round->AddComponent<GameControllerPlant>();
            game->summaryController = Ref<SummaryController>(summary);
            game->textTimer = Ref<engine::Text>(Box("Time", canvas, 900, 1850, 200, 60)->AddComponent<engine::Text>());
        });
        // One frame passes here, so the times in the tests start slightly after opening. Their
        // limits, such as 0.9 and 1.1 around one second, leave room for it.
        h.Step();
    }

    // Drags the tool for `action` onto the middle of the plant and lets it go there.
    void Use(TypePlantAction action) { pointer.Drag(uitest::ScreenCenter(tools[action]), {540, 1200}); }
    std::string Picture() const { return picture->sprite ? picture->sprite->name() : ""; }
    std::string Need(TypePlantAction a) const { return "necesito " + std::string(PlantActionName(a)); }
};

TEST(PlantGame, TheFirstNeedIsCompostOneSecondAfterOpeningAndItsPictureASecondLater) {
    PlantBoard b;
    // The clock stands at about 0.9, then 1.1, then 2.1 seconds, on either side of the need at 1
    // and past the picture at 2.
    b.h.RunFor(0.9f);
    EXPECT_EQ(b.need->text, "");
    b.h.RunFor(0.2f);
    EXPECT_EQ(b.plant->CurrentState(), TypePlantAction::Compost);
    EXPECT_EQ(b.need->text, b.Need(TypePlantAction::Compost));
    EXPECT_EQ(b.Picture(), "");
    b.h.RunFor(1.0f);
    EXPECT_EQ(b.Picture(), "plant_Compost");
}

TEST(PlantGame, TheRightToolFillsTheBarAndBringsANewDifferentNeedTwoSecondsLater) {
    // A goal of 50 is well above the twelve answers given, so the success screen cannot end the
    // test early.
    PlantBoard b(600, 50);
    b.h.RunFor(1.1f);
    for (int round = 0; round < 12; ++round) {
        // Read before the tool is used, because the state is replaced about two seconds later and
        // the checks below need the old one.
        const TypePlantAction answered = b.plant->CurrentState();
        b.Use(answered);
        EXPECT_FLOAT_EQ(b.plant->percentagePlant, float(round + 1));
        EXPECT_TRUE(b.correct->ActiveSelf());
        EXPECT_EQ(b.tools[answered]->GetTransform()->localPosition(), (engine::Vector3{0, 0, 0})) << "the tool went home";
        // 1.8 seconds is just short of the two-second delay and the next 0.3 goes past it. The
        // further second lets the new picture appear before the next answer.
        b.h.RunFor(1.8f);
        EXPECT_EQ(b.plant->CurrentState(), answered) << "not yet";
        b.h.RunFor(0.3f);
        EXPECT_NE(b.plant->CurrentState(), answered) << round;
        EXPECT_EQ(b.need->text, b.Need(b.plant->CurrentState()));
        b.h.RunFor(1.0f);
        EXPECT_EQ(b.Picture(), "plant_" + std::string(PlantActionName(b.plant->CurrentState())));
    }
    // The bar moves towards its value over time, so it gets another half second to arrive at 12.
    b.h.RunFor(0.5f);
    EXPECT_FLOAT_EQ(b.bar->value(), 12.0f) << "the bar slid to the count";
    EXPECT_FALSE(b.success->ActiveSelf());
}

TEST(PlantGame, AWrongToolChangesNothingButTheWindowAndMusicToolsStillDoTheirPart) {
    struct Case {
        TypePlantAction tool;
        bool windowHidden, curtainsPlayed, musicSwapped;
    };
    // The board asks for compost, so none of these tools is right. The flags say which side
    // effects happen all the same.
    const Case cases[] = {
        {TypePlantAction::WaterPlant, false, false, false},
        {TypePlantAction::Window, true, true, false},
        {TypePlantAction::Music, false, false, true},
        {TypePlantAction::Pestiside, false, false, false},
    };
    for (const Case& c : cases) {
        PlantBoard b;
        b.h.RunFor(1.1f);  // compost
        // Compost shows neither of these, so they are switched on by hand. Otherwise a tool that
        // hides them would leave nothing to see.
        b.window->SetActive(true);
        b.note->SetActive(true);
        b.Use(c.tool);
        // Longer than the two seconds after which a right answer would have brought a new need, so
        // an answer wrongly accepted would show up here.
        b.h.RunFor(2.5f);
        const auto name = PlantActionName(c.tool);
        EXPECT_FLOAT_EQ(b.plant->percentagePlant, 0) << name;
        EXPECT_EQ(b.plant->CurrentState(), TypePlantAction::Compost) << name;
        EXPECT_FALSE(b.correct->ActiveSelf()) << name;
        EXPECT_EQ(b.window->ActiveSelf(), !c.windowHidden) << name;
        // The curtains must get exactly one message, with argument 2. A second one would make the
        // list longer and fail.
        EXPECT_EQ(b.curtains, c.curtainsPlayed ? std::vector<int>{2} : std::vector<int>{}) << name;
        EXPECT_EQ(b.music->ActiveSelf(), c.musicSwapped) << name;
        EXPECT_EQ(b.note->ActiveSelf(), !c.musicSwapped) << name;
    }
}

TEST(PlantGame, NeedsShowTheirHints) {
    for (TypePlantAction need : {TypePlantAction::Window, TypePlantAction::Music, TypePlantAction::Pestiside, TypePlantAction::WaterPlant}) {
        // A new board for each need, so a hint left on by one cannot pass for the hint of the
        // next.
        PlantBoard b;
        b.h.RunFor(1.1f);
        // Sets the need directly instead of waiting for the random choice to come round to it.
        b.plant->PutState(need);
        b.h.RunFor(1.1f);
        EXPECT_EQ(b.need->text, b.Need(need));
        EXPECT_EQ(b.window->ActiveSelf(), need == TypePlantAction::Window);
        EXPECT_EQ(b.note->ActiveSelf(), need == TypePlantAction::Music);
        EXPECT_EQ(b.bug->ActiveSelf(), need == TypePlantAction::Pestiside);
    }
}

TEST(PlantGame, TheRightToolTwiceWithinTwoSecondsCountsTwiceButOneDragCountsOnce) {
    PlantBoard b(600, 10);
    b.h.RunFor(1.1f);
    // One drag that stays over the plant: the tool goes home at the first touch and stays there.
    engine::InputSimulator& sim = b.pointer.Sim();
    sim.PointerDown(uitest::ScreenCenter(b.tools[TypePlantAction::Compost]));
    b.h.Step();
    for (int i = 1; i <= 20; ++i) {
        // Starts at the compost slot, x = 140 + 200 * 1 = 340. The pointer reaches the plant at i
        // = 10, and the other ten moves keep it there with the button held, which would count
        // again if the tool followed it back.
        sim.PointerMove(Vector2::Lerp({340, 200}, {540, 1200}, std::min(1.0f, float(i) / 10)));
        b.h.Step();
    }
    sim.PointerUp({540, 1200});
    b.h.Step();
    EXPECT_FLOAT_EQ(b.plant->percentagePlant, 1);
    // The new need is still on its way, so compost remains the right answer and a separate drag
    // counts again.
    b.Use(TypePlantAction::Compost);
    EXPECT_FLOAT_EQ(b.plant->percentagePlant, 2);
}

TEST(PlantGame, AFullBarShowsTheSuccessScreen) {
    PlantBoard b(600, 2);
    b.h.RunFor(1.1f);
    b.Use(b.plant->CurrentState());
    // Waits past the two-second delay so that the second answer goes to a new need. It brings the
    // count to the goal of 2, and the success screen follows about a second later, between the
    // checks at 0.9 and 1.1.
    b.h.RunFor(2.1f);
    b.Use(b.plant->CurrentState());
    b.h.RunFor(0.9f);
    EXPECT_FALSE(b.success->ActiveSelf());
    b.h.RunFor(0.2f);
    EXPECT_TRUE(b.success->ActiveSelf());
    EXPECT_TRUE(b.game->GameOver());
    EXPECT_FALSE(b.timeOut->ActiveSelf());
}

TEST(PlantGame, TheCountdownAtZeroStopsTheTimerAndShowsTheTimeOutScreenOnce) {
    PlantBoard b(3);
    // The round lasts 3 seconds, so 2.9 is just before the end and the next 0.2 goes past it.
    b.h.RunFor(2.9f);
    EXPECT_FALSE(b.timeOut->ActiveSelf());
    b.h.RunFor(0.2f);
    EXPECT_TRUE(b.timeOut->ActiveSelf());
    EXPECT_TRUE(b.game->GameOver());
    EXPECT_TRUE(b.timer->stopTimer);
    // Hidden by hand, because a second showing could not be noticed while the screen was still up.
    b.timeOut->SetActive(false);
    b.h.RunFor(2.0f);
    EXPECT_FALSE(b.timeOut->ActiveSelf()) << "shown only once";
    EXPECT_FALSE(b.success->ActiveSelf());
}

TEST(PlantGame, ClosingTheScreenDuringTheDelaysLeavesNothingToRun) {
    PlantBoard b;
    b.h.RunFor(1.1f);
    b.Use(TypePlantAction::Compost);  // a new need and its picture are on their way
    // The new scene replaces the plant screen while both delays are pending. The board's pointers
    // belonged to the old scene, so from here on the test asks just the static Instance() calls.
    b.h.Load([](engine::Scene&) { uitest::MakeCanvas(); }, "Other");
    // Longer than the two seconds for the need plus one for its picture, so anything left over
    // from the old screen would have run by now.
    b.h.RunFor(3.5f);
    EXPECT_EQ(PlantController::Instance(), nullptr);
    EXPECT_EQ(GameControllerPlant::Instance(), nullptr);
}

} // namespace
