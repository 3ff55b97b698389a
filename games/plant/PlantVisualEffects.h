#pragma once
// PlantVisualEffects: what the student sees of the plant's needs (on the plant, next to its
// PlantController): the need's text, the plant's picture, the progress bar and the hint elements.
//
//   ShowState(need)   the need's text now; hints: Window shows the window elements and the
//                     curtains, Music the falling notes, Pestiside the pests; WaterPlant and
//                     Compost only the text
//   UpdateSprite      one second later, the first picture whose name holds the need's name
//   bar               its maximum is MaxPercentage; it slides to each new value in 0.4 s
//
// The element switches that the game does not call are there for the screen's buttons.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "games/plant/TypePlantAction.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Image;
class Slider;
class Sprite;
class Text;
} // namespace engine

namespace halden {

struct TextByPlantAction {
    TypePlantAction plantAction = TypePlantAction::WaterPlant;
    std::string textString;
};

class PlantVisualEffects : public engine::Component {
public:
    PlantVisualEffects() = default;
    PlantVisualEffects(const PlantVisualEffects& other);
    const char* TypeName() const override { return "PlantVisualEffects"; }

    using Elements = std::vector<engine::Ref<engine::Object>>;

    engine::Ref<engine::Slider> sliderProgress;
    engine::Ref<engine::Text> textNeeds;
    std::vector<TextByPlantAction> plantTexts;
    engine::Ref<engine::Object> correctEffect;
    std::vector<std::shared_ptr<engine::Sprite>> spritesPlants;
    engine::Ref<engine::Object> onChangeSpriteEffects;
    engine::Ref<engine::Image> renderComponent;
    Elements windowElements;
    engine::Ref<engine::Object> curtains;
    Elements compostElements;
    Elements pestisideElements;
    Elements musicElementsCorrects;
    Elements musicElementsIncorrects;
    Elements waterPlantElements;

    void ShowState(TypePlantAction typeAction);
    void ActiveCorrectAction();
    // Returns at once; the picture changes a second later.
    void UpdateSprite(TypePlantAction plantType);
    // The curtains' animation, started by the message "ActiveAnimation" (2).
    void PlayCurtains();

    void HideStateWindow();
    void ShowStateCompost();
    void ShowStatePestiside();
    void ShowStateMusic();
    void HideStateMusic();
    void HideStateMusicFallins();
    void ShowStateWaterPlant();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::ScopedConnection barConnection_;

    void UpdateBar(float percentage);
    void UpdateText(TypePlantAction typeAction);
    void ShowStateWindow();
    void ShowMusicFalling();
    engine::Task UpdateSpriteLater(TypePlantAction plantType);
    static void SetAll(const Elements& elements, bool active);
};

} // namespace halden
