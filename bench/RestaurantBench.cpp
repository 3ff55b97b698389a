// The restaurant's frame at its busiest: every table waiting with its gauge running, the waiter
// walking with both hands full, the fryer cooking and a money pop-up flying to the counter,
// at the reference size 1080×1920 on the tour's software renderer (and the engine's part alone).
#include "bench/AppBench.h"
#include "app/AppSetup.h"
#include "app/SceneList.h"
#include "app/scenes/RestaurantScene.h"
#include "app/scenes/SceneNames.h"
#include "engine/EngineServices.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "games/kit/Timer.h"
#include "games/restaurant/AdminGameController.h"
#include "games/restaurant/Food.h"
#include "games/restaurant/Fryer.h"
#include "games/restaurant/MovementCharacter.h"
#include "games/restaurant/PoolObjectFood.h"
#include "games/restaurant/Table.h"
#include "games/restaurant/Tray.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace halden;

int RestaurantIndex() {
    const auto& list = engine::SceneManager::SceneList();
    for (int i = 0; i < int(list.size()); ++i)
        if (list[i].name == scenes::Restaurant) return i;
    return 0;
}

std::vector<Table*> Tables() {
    std::vector<Table*> out;
    for (int i = 1; i <= restaurant::kTables; ++i)
        if (engine::Object* o = engine::Object::FindByName("Restaurant/Table " + std::to_string(i))) out.push_back(o->GetComponent<Table>());
    return out;
}

// Every table waiting and kept so: patience that never runs out but still moves its gauge.
void KeepEveryTableBusy() {
    auto* controller = AdminGameController::Instance();
    for (Table* t : Tables()) {
        if (!t->waiterCalled && !t->HasSeatHeld() && controller) controller->CallNextDiner();
        t->bufferTimeStress = 2e6f;
        if (t->timeStress < 1e6f) t->timeStress = 1.9e6f;
    }
}

Food* Item(TypeFood type, StateFood state) {
    Food* f = PoolObjectFood::Instance()->GetFoodObject(type, {});
    f->defaultState = state;
    f->RestoreSettings();
    f->GetObject()->SetActive(true);
    return f;
}

void RestaurantBusyFrame(benchmark::State& state, bool engineOnly) {
    halden::bench::SetUpAppOnce();
    auto clock = std::make_unique<engine::ManualFrameClock>();
    engine::ManualFrameClock* manual = clock.get();
    engine::Engine engine(std::move(clock));
    engine::EngineServices services(engine, {.silentAudio = true});
    engine::Screen::SetSize(1080, 1920);
    engine::RenderSystem* render = engine::RenderSystem::Get();
    halden::bench::NullRenderer null;
    if (engineOnly) render->SetTarget(&null);
    else render->UseOffscreen();
    engine.LoadSceneNow(RestaurantIndex());
    auto step = [&](int frames) {
        for (int f = 0; f < frames; ++f) {
            manual->Advance(1.0 / 60);
            engine.RunFrame();
        }
    };
    step(2);
    if (auto* timer = engine::FindObjectOfType<Timer>()) timer->countTime = 1e6f;
    KeepEveryTableBusy();
    step(90);  // the diners walk in and order
    KeepEveryTableBusy();
    step(90);
    int busy = 0;
    for (Table* t : Tables()) busy += t->waiterCalled;
    auto* waiter = MovementCharacter::Instance();
    Tray* tray = waiter->GetComponent<Tray>();
    tray->PutFoodOnTray(Item(TypeFood::Cola, StateFood::Good));
    tray->PutFoodOnTray(Item(TypeFood::EmpanadaCarne, StateFood::Good));
    auto* fryer = engine::FindObjectOfType<Fryer>();
    Food* frying = Item(TypeFood::EmpanadaPollo, StateFood::Raw);
    frying->GetObject()->SetParent(fryer->GetObject(), false);
    frying->StartCooking();
    fryer->foodToFry = engine::Ref<Food>(frying);
    engine::Object* lastTable = engine::Object::FindByName("Restaurant/Table 4");

    int frame = 0;
    for (auto _ : state) {
        // The waiter walks to and fro between two tables; a table pays every two seconds.
        if (frame % 60 == 0) waiter->WalkTo(frame % 120 == 0 ? engine::Vector3{-2.6f, -1, 0} : engine::Vector3{2.6f, -1, 0});
        if (frame % 120 == 0) AdminGameController::Instance()->AddMoney(6500, lastTable);
        if (frame % 600 == 0) frying->timeCooking = 0;  // never burns for good
        manual->Advance(1.0 / 60);
        engine.RunFrame();
        ++frame;
    }
    state.counters["busy tables"] = busy;
    engine.Shutdown();
}

BENCHMARK_CAPTURE(RestaurantBusyFrame, whole, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RestaurantBusyFrame, engine part, true)->Unit(benchmark::kMillisecond);

} // namespace
