#include "app/CareTour.h"

#include "app/Tour.h"
#include "app/scenes/SceneNames.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "games/kit/Timer.h"
#include "games/plant/GameControllerPlant.h"
#include "games/plant/PlantController.h"
#include "games/plant/PlantVisualEffects.h"

#include <string>

namespace halden {

namespace {

// The plant answered `answers` times and now shows `need`, with its picture at once.
void PlantAt(int answers, TypePlantAction need) {
    PlantController* plant = PlantController::Instance();
    if (!plant) return;
    for (int i = 0; i < answers; ++i) plant->InvokePlantAction(plant->CurrentState());
    plant->SetCurrentState(need);
    if (auto* effects = plant->GetComponent<PlantVisualEffects>()) {
        effects->ShowState(need);
        if (engine::Image* image = effects->renderComponent.Get())
            image->sprite = engine::Assets::GetSprite("plant/plant_" + std::string(PlantActionName(need)));
    }
}

void AddMoment(const std::string& text) {
    if (auto* field = engine::Object::FindByName("Canvas/Form/Moment"))
        if (auto* f = field->GetComponent<engine::InputField>()) f->SetText(text);
    if (auto* add = engine::Object::FindByName("Canvas/Form/Add"))
        if (auto* b = add->GetComponent<engine::Button>()) b->Press();
}

} // namespace

void RegisterCareTourScenes() {
    Tour::RegisterVariant(scenes::Plant, {.label = "pide luz", .after = [] { PlantAt(2, TypePlantAction::Window); }});
    Tour::RegisterVariant(scenes::Plant, {.label = "plagas", .after = [] { PlantAt(3, TypePlantAction::Pestiside); }});
    Tour::RegisterVariant(scenes::Plant, {.label = "música", .after = [] { PlantAt(1, TypePlantAction::Music); }});
    Tour::RegisterVariant(scenes::Plant, {.label = "éxito", .after = [] {
                                              if (auto* game = GameControllerPlant::Instance()) game->ShowSucessfullyGame();
                                          }});
    Tour::RegisterVariant(scenes::Plant, {.label = "sin tiempo", .after = [] {
                                              if (auto* game = GameControllerPlant::Instance())
                                                  if (auto* timer = game->GetComponent<Timer>()) timer->countTime = 0.2f;
                                          }});

    Tour::RegisterVariant(scenes::Sadness, {.label = "tarjetas", .after = [] {
                                                AddMoment("No me fue bien en la exposición de la clase de historia");
                                                AddMoment("Extraño a mi familia desde que vivo en Bogotá");
                                                AddMoment("Mi amiga se cambió de universidad");
                                                AddMoment("Me siento sola algunos fines de semana 😔");
                                                // One of them already in its drawer, as a drop leaves it.
                                                auto* list = engine::Object::FindByName("Canvas/ListArea/Cards/Viewport/Content");
                                                auto* drawer = engine::Object::FindByName("Canvas/Drawers/Drawer control");
                                                if (!list || !drawer || list->ChildCount() < 4) return;
                                                engine::Object* card = list->GetChild(3);
                                                card->SetParent(drawer, false);
                                                card->GetTransform()->SetLocalPosition({20, -40, 0});
                                                card->GetTransform()->SetLocalScale({0.6f, 0.6f, 1});
                                            }});
}

} // namespace halden
