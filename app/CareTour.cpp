/*
 * Registers mid-game pictures of the plant, sadness and family practices. Most hooks reach their
 * state by calling the game's own components, such as the plant's action or a card's answer,
 * instead of simulating a drag with the pointer. Objects are found by path below the canvas, and a
 * lookup that fails ends that step quietly, leaving the picture as it was. The family hooks first
 * open the panel they need, then act on the objects inside it.
 */
#include "app/CareTour.h"

#include "app/Tour.h"
#include "app/scenes/SceneNames.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "games/family/CambioImagenSelecionada.h"
#include "platform/content/Content.h"
#include "games/family/ContainerCharacter.h"
#include "games/family/DragAndDrop/Drop.h"
#include "games/family/DragAndDrop1/DragAndDrop.h"
#include "games/kit/Timer.h"
#include "games/plant/GameControllerPlant.h"
#include "games/plant/PlantController.h"
#include "games/plant/PlantVisualEffects.h"

#include <string>

namespace halden {

namespace {

// The plant answered `answers` times and now shows `need`, with its picture at once.
void PlantAt(int answers, TypePlantAction need) {
    // The controller is reached through its instance; without one there is nothing to set up.
    PlantController* plant = PlantController::Instance();
    if (!plant) return;
    // The state is read again on each pass, so every answer is the one the plant is asking for at
    // that moment, even if answering changes the need. The wanted need is set afterwards, because
    // an answer could otherwise replace it.
    for (int i = 0; i < answers; ++i) plant->InvokePlantAction(plant->CurrentState());
    plant->SetCurrentState(need);
    if (auto* effects = plant->GetComponent<PlantVisualEffects>()) {
        // The effects component is told the state, then the sprite is set by hand so that the
        // picture does not wait for a change over several frames. The file name is the prefix plus
        // the action's name.
        effects->ShowState(need);
        if (engine::Image* image = effects->renderComponent.Get())
            image->sprite = engine::Assets::GetSprite("plant/plant_" + std::string(PlantActionName(need)));
    }
}

// Fills the field before pressing Add, since the button takes no text of its own.
void AddMoment(const std::string& text) {
    if (auto* field = engine::Object::FindByName("Canvas/Form/Moment"))
        if (auto* f = field->GetComponent<engine::InputField>()) f->SetText(text);
    if (auto* add = engine::Object::FindByName("Canvas/Form/Add"))
        if (auto* b = add->GetComponent<engine::Button>()) b->Press();
}

// An element of the canvas by its path below it, hidden or not.
engine::Object* At(const std::string& path) {
    engine::Object* canvas = engine::Object::FindByName("Canvas");
    return canvas ? canvas->Find(path) : nullptr;
}

// Sets the panel's own active flag; other panels are left as they are.
void Open(const char* path) {
    if (auto* o = At(path)) o->SetActive(true);
}

// The figure on stage dressed with everything but its trousers, with three badges of each kind.
void DressedFigure() {
    // Opened before the figure is dressed, so the stage is showing when its parts are set.
    Open("Dress");
    auto* stage = At("Dress/Area/Stage");
    auto* c = stage ? stage->GetComponent<ContainerCharacter>() : nullptr;
    FamilyAvatarHandler* figure = c ? c->avatarCharacter.Get() : nullptr;
    // Covers a missing stage, a stage without the component and an unset figure in one test.
    if (!figure) return;
    figure->PutAppropriate("Hair", engine::Assets::GetSprite("family/hair_Man"));
    figure->PutAppropriate("Chest", engine::Assets::GetSprite("family/chest_Man"));
    // The same slot name is passed three times, once for each emoji; the mood below gets a single
    // one.
    for (const char* e : {"🐢", "🤗", "💪"}) figure->PutAppropriate("Qualy", engine::Assets::Emoji(e));
    figure->PutAppropriate("Mood", engine::Assets::Emoji("😌"));
}

// Opens the panel and marks the first `count` relatives as answered, in the order of the list.
void SeeRelatives(int count) {
    Open("Meet");
    int seen = 0;
    for (const char* id : {"grandma", "grandpa", "mom", "brother"}) {
        // Compared before it is increased: with `count` = 2, grandma and grandpa are answered and
        // the loop stops at mom. With 4 the list runs out first.
        if (seen++ == count) break;
        if (auto* o = At(std::string("Meet/Relatives/Relative ") + id))
            if (auto* drop = o->GetComponent<PracticaFamilia::DragAndDrop::Drop>()) drop->TextoRespuesta();
    }
}

} // namespace

void RegisterCareTourScenes() {
    // Two answers come first so that the picture shows progress as well as the need.
    Tour::RegisterVariant(scenes::Plant, {.label = "pide luz", .after = [] { PlantAt(2, TypePlantAction::Window); }});
    Tour::RegisterVariant(scenes::Plant, {.label = "plagas", .after = [] { PlantAt(0, TypePlantAction::Pestiside); }});
    Tour::RegisterVariant(scenes::Plant, {.label = "música", .after = [] { PlantAt(1, TypePlantAction::Music); }});
    // Asks the game for its success screen directly, without playing through the answers.
    Tour::RegisterVariant(scenes::Plant, {.label = "éxito", .after = [] {
                                              if (auto* game = GameControllerPlant::Instance()) game->ShowSucessfullyGame();
                                          }});
    // Sets the timer to a small value rather than showing a screen, so the time-out is reached by
    // the game's own timer as frames run.
    Tour::RegisterVariant(scenes::Plant, {.label = "sin tiempo", .after = [] {
                                              if (auto* game = GameControllerPlant::Instance())
                                                  if (auto* timer = game->GetComponent<Timer>()) timer->countTime = 0.2f;
                                          }});

    Tour::RegisterVariant(scenes::Sadness, {.label = "tarjetas", .after = [] {
                                                // The texts come from the content, and at least four
                                                // are needed for the drawer step below.
                                                for (const std::string& moment : platform::Content::List("sadness.tourMoments")) AddMoment(moment);
                                                // One of them already in its drawer, as a drop leaves it.
                                                auto* list = engine::Object::FindByName("Canvas/ListArea/Cards/Viewport/Content");
                                                auto* drawer = engine::Object::FindByName("Canvas/Drawers/Drawer control");
                                                // Index 3 is the fourth card, so with fewer than
                                                // four the cards simply stay in the list.
                                                if (!list || !drawer || list->ChildCount() < 4) return;
                                                engine::Object* card = list->GetChild(3);
                                                // The card moves to its new parent first, because
                                                // the local position and scale after it are measured
                                                // from that parent.
                                                card->SetParent(drawer, false);
                                                card->GetTransform()->SetLocalPosition({20, -40, 0});
                                                card->GetTransform()->SetLocalScale({0.6f, 0.6f, 1});
                                            }});

    Tour::RegisterVariant(scenes::Family, {.label = "vestir", .after = [] { DressedFigure(); }});
    Tour::RegisterVariant(scenes::Family, {.label = "conocer", .after = [] { SeeRelatives(2); }});
    // Four is the whole list of relatives, which is what brings up the reflection; "conocer" stops
    // half way.
    Tour::RegisterVariant(scenes::Family, {.label = "reflexión", .after = [] { SeeRelatives(4); }});
    Tour::RegisterVariant(scenes::Family, {.label = "quién es quién", .after = [] {
                                               Open("Match");
                                               if (auto* o = At("Match/Card sister"))
                                                   if (auto* card = o->GetComponent<PracticaFamilia::DragAndDrop1::DragAndDrop>()) card->TextoRespuesta();
                                           }});
    Tour::RegisterVariant(scenes::Family, {.label = "espacios", .after = [] { Open("RoomsPiece"); }});
    // The rooms panel is opened first, then its component is asked for the kitchen picture.
    Tour::RegisterVariant(scenes::Family, {.label = "cocina", .after = [] {
                                               Open("RoomsPiece");
                                               if (auto* o = At("RoomsPiece"))
                                                   if (auto* rooms = o->GetComponent<CambioImagenSelecionada>()) rooms->ImagenCocina();
                                           }});
}

} // namespace halden
