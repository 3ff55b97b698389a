#pragma once
// Thermometer: shows a questionnaire screen's score. Its slider (on the same object) holds
// score / maxScore; the fill image rises towards it in sixty equal steps, one per frame; the
// fill's colour and the face picture follow the score's range:
//
//   green   s = 0
//   yellow  thresholdYellow.x <= s <= thresholdYellow.y
//   orange  thresholdOrange.x <= s <= thresholdOrange.y
//   red     s >= thresholdRed.x
//
// tested in that order; a score in none of them (below 0, or in a gap) has no range: no advice,
// no callback, and the colour and face stay as they were. thresholdRed.y is the top of the scale.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

#include <memory>
#include <optional>
#include <string>

namespace halden {

class Thermometer : public engine::Component {
public:
    // The advice texts start as the content's defaults (assessment.json, "advice").
    Thermometer();
    Thermometer(const Thermometer&) = default;
    const char* TypeName() const override { return "Thermometer"; }

    enum class Range { Green, Yellow, Orange, Red };

    static Thermometer* Instance();

    engine::Ref<engine::Image> frog;
    engine::Ref<engine::Image> imageFillThermometer;
    std::shared_ptr<engine::Sprite> greenAlertSprite, yellowAlertSprite, orangeAlertSprite, redAlertSprite;
    engine::Vector2 thresholdYellow{1, 20};
    engine::Vector2 thresholdOrange{};
    engine::Vector2 thresholdRed{};
    engine::Color colorYellow = engine::Color::White();
    engine::Color colorOrange = engine::Color::White();
    engine::Color colorRed = engine::Color::White();
    std::string greenAdvice, yellowAdvice, orangeAdvice, redAdvice;
    engine::Event<> onGreenEndCallBack, onYellowEndCallBack, onOrangeEndCallBack, onRedEndCallBack;

    // thresholdRed.y truncated, taken when the thermometer is created.
    int maxScore() const { return maxScore_; }
    engine::Slider* Slider() const { return GetComponent<engine::Slider>(); }
    float Value() const;

    std::optional<Range> RangeOf(int factor) const;
    // The advice of the score's range; empty when it has none.
    std::string GetTemperature(int factor) const;
    void InvokeEventTemperature(int factor);
    void SetTemperature(float value, engine::Color color, std::shared_ptr<engine::Sprite> sprite);

protected:
    void Awake() override;
    void Start() override;

private:
    void ShowScore(int score);
    engine::Task Fill(float target);
    bool subscribed_ = false;
    int maxScore_ = 0;
};

} // namespace halden
