/*
 * Turns the plant's need and progress into texts, pictures and switched scene objects.
 * PlantController's SetNeed drives it with UpdateSprite and ShowState, and its InvokePlantAction
 * calls the switches that answer a tool. The progress bar takes another path: it listens to the
 * shared OnPercentageUpdated event while this component is enabled. Unset references are skipped,
 * so a screen may leave out elements it does not use.
 */
#include "games/plant/PlantVisualEffects.h"

#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "games/plant/PlantController.h"

namespace halden {

// The bar's connection belongs to this component alone: a copy starts unconnected.
PlantVisualEffects::PlantVisualEffects(const PlantVisualEffects& o)
    : Component(o), sliderProgress(o.sliderProgress), textNeeds(o.textNeeds), plantTexts(o.plantTexts), correctEffect(o.correctEffect),
      spritesPlants(o.spritesPlants), onChangeSpriteEffects(o.onChangeSpriteEffects), renderComponent(o.renderComponent),
      windowElements(o.windowElements), curtains(o.curtains), compostElements(o.compostElements), pestisideElements(o.pestisideElements),
      musicElementsCorrects(o.musicElementsCorrects), musicElementsIncorrects(o.musicElementsIncorrects),
      waterPlantElements(o.waterPlantElements) {}

void PlantVisualEffects::OnEnable() {
    if (engine::Slider* bar = sliderProgress.Get())
        if (PlantController* plant = GetComponent<PlantController>()) bar->maxValue = plant->MaxPercentage();
    barConnection_ = PlantController::OnPercentageUpdated().Connect([this](float p) { UpdateBar(p); });
}

void PlantVisualEffects::OnDisable() { barConnection_.Disconnect(); }

void PlantVisualEffects::UpdateBar(float percentage) {
    if (engine::Slider* bar = sliderProgress.Get()) engine::Tweens::DOValue(bar, percentage, 0.4f);
}

// Hints are only switched on here. Those of Window and Music are switched off by InvokePlantAction
// when the matching tool is used.
void PlantVisualEffects::ShowState(TypePlantAction typeAction) {
    UpdateText(typeAction);
    switch (typeAction) {
    case TypePlantAction::Window: ShowStateWindow(); break;
    case TypePlantAction::Music: ShowMusicFalling(); break;
    case TypePlantAction::Pestiside: ShowStatePestiside(); break;
    case TypePlantAction::WaterPlant:
    case TypePlantAction::Compost: break;
    }
}

void PlantVisualEffects::UpdateText(TypePlantAction typeAction) {
    engine::Text* text = textNeeds.Get();
    if (!text) return;
    // Stays empty when no entry fits, which clears the previous need's text instead of leaving it
    // on screen. With two entries for one need the first wins.
    std::string shown;
    for (const TextByPlantAction& entry : plantTexts)
        if (entry.plantAction == typeAction) {
            shown = entry.textString;
            break;
        }
    text->SetText(shown);
}

void PlantVisualEffects::ActiveCorrectAction() {
    if (correctEffect) correctEffect->SetActive(true);
}

void PlantVisualEffects::UpdateSprite(TypePlantAction plantType) {
    StartTask(UpdateSpriteLater(plantType), engine::TaskLifetime::UntilDestroyed);
}

engine::Task PlantVisualEffects::UpdateSpriteLater(TypePlantAction plantType) {
    co_await engine::WaitForSeconds(1);
    // Looked up after the wait, since the image may have been destroyed during that second.
    engine::Image* image = renderComponent.Get();
    if (!image) co_return;
    std::shared_ptr<engine::Sprite> shown;
    for (const auto& sprite : spritesPlants)
        if (sprite && sprite->name().find(PlantActionName(plantType)) != std::string::npos) {
            shown = sprite;
            break;
        }
    image->sprite = shown;
    // Without a picture for the need the plant shows nothing rather than a plain rectangle.
    image->SetEnabled(shown != nullptr);
}

void PlantVisualEffects::PlayCurtains() {
    if (curtains) curtains->SendMessage("ActiveAnimation", 2);
}

// The shared switch behind the Show and Hide methods below; empty or destroyed entries are passed
// over.
void PlantVisualEffects::SetAll(const Elements& elements, bool active) {
    for (const auto& e : elements)
        if (e) e->SetActive(active);
}

void PlantVisualEffects::ShowStateWindow() {
    SetAll(windowElements, true);
    if (curtains) curtains->SetActive(true);
}
// The curtains stay active, unlike the window elements: InvokePlantAction calls PlayCurtains right
// after this, and the animation needs its object switched on.
void PlantVisualEffects::HideStateWindow() { SetAll(windowElements, false); }
void PlantVisualEffects::ShowStateCompost() { SetAll(compostElements, true); }
void PlantVisualEffects::ShowStatePestiside() { SetAll(pestisideElements, true); }
// The music need uses two sets. The falling notes (musicElementsIncorrects) are the hint; the
// music tool switches this set on and then the falling one off.
void PlantVisualEffects::ShowStateMusic() { SetAll(musicElementsCorrects, true); }
void PlantVisualEffects::HideStateMusic() { SetAll(musicElementsCorrects, false); }
void PlantVisualEffects::ShowMusicFalling() { SetAll(musicElementsIncorrects, true); }
void PlantVisualEffects::HideStateMusicFallins() { SetAll(musicElementsIncorrects, false); }
void PlantVisualEffects::ShowStateWaterPlant() { SetAll(waterPlantElements, true); }

} // namespace halden
