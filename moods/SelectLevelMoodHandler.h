#pragma once
// SelectLevelMoodHandler: one level page of the entry: the slot's picture and name, and a slider
// from 0 to 10 that sets the slot's level (the picture grows with it). With usePage the page
// takes part in its paged view only while its slot holds a mood.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>

namespace halden {

class PageViewHandler;

class SelectLevelMoodHandler : public engine::Component {
public:
    SelectLevelMoodHandler() = default;
    SelectLevelMoodHandler(const SelectLevelMoodHandler&) = default;
    const char* TypeName() const override { return "SelectLevelMoodHandler"; }

    engine::Ref<engine::Image> imageEmotion;
    engine::Ref<engine::Slider> sliderLevel;
    int indexMoods = 0;
    engine::Ref<engine::Text> textMood;
    bool usePage = false;
    float sizeMultiplier = 1;
    float plusSize = 10;
    engine::Ref<PageViewHandler> handler;
    engine::Ref<engine::Image> page;

    void UpdateSprite(int id, std::string nameMood, std::shared_ptr<engine::Sprite> spriteMood);
    void ShowLevel(float valueSlider);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
};

} // namespace halden
