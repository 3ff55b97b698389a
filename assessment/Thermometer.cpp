/*
 * Turns a score into a slider position, a fill level, a colour and a face. Score changes arrive
 * through the FactorController event and run ShowScore, which moves the slider at once and starts
 * a Fill task to bring the fill image after it. RangeOf alone classifies scores, so colour, advice
 * and end callbacks agree for the same score. SetTemperature takes no score and writes the state
 * it is given directly.
 */
#include "assessment/Thermometer.h"

#include "assessment/FactorController.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "platform/content/Content.h"

#include <algorithm>

namespace halden {

namespace {
engine::Ref<Thermometer> instance;
}

Thermometer* Thermometer::Instance() { return instance.Get(); }

Thermometer::Thermometer()
    : greenAdvice(platform::Content::Text("assessment.advice.green")),
      yellowAdvice(platform::Content::Text("assessment.advice.yellow")),
      orangeAdvice(platform::Content::Text("assessment.advice.orange")),
      redAdvice(platform::Content::Text("assessment.advice.red")) {}

void Thermometer::Awake() {
    instance = this;
    // A later change to thresholdRed reaches RangeOf at once, but not this scale until Awake runs
    // again.
    maxScore_ = int(thresholdRed.y);
}

// Subscribes when it first runs; a thermometer that is hidden at first subscribes once shown.
void Thermometer::Start() {
    if (subscribed_) return;
    // Set before the lookup, so a missing keeper is logged once and not looked for again.
    subscribed_ = true;
    if (FactorController* keeper = FactorController::Instance())
        keeper->OnFactorChanged.AddListener(this, &Thermometer::ShowScore);
    else
        engine::LogError("Thermometer: no score keeper in the scene");
}

float Thermometer::Value() const {
    engine::Slider* s = Slider();
    return s ? s->value() : 0.0f;
}

// The first match wins, so where bounds overlap the milder range is taken. With yellow 1 to 5,
// orange 6 to 10 and red from 11, a score of 7 fails yellow and gives orange, 20 gives red because
// red has no upper bound, and -1 fails all four tests.
std::optional<Thermometer::Range> Thermometer::RangeOf(int factor) const {
    const float s = float(factor);
    if (s == 0) return Range::Green;
    if (thresholdYellow.x <= s && s <= thresholdYellow.y) return Range::Yellow;
    if (thresholdOrange.x <= s && s <= thresholdOrange.y) return Range::Orange;
    if (s >= thresholdRed.x) return Range::Red;
    return std::nullopt;
}

std::string Thermometer::GetTemperature(int factor) const {
    auto range = RangeOf(factor);
    if (!range) return {};
    switch (*range) {
    case Range::Green: return greenAdvice;
    case Range::Yellow: return yellowAdvice;
    case Range::Orange: return orangeAdvice;
    case Range::Red: return redAdvice;
    }
    return {};
}

// Depends only on the score passed in, not on what the thermometer currently shows.
void Thermometer::InvokeEventTemperature(int factor) {
    auto range = RangeOf(factor);
    if (!range) return;
    switch (*range) {
    case Range::Green: onGreenEndCallBack.Invoke(); break;
    case Range::Yellow: onYellowEndCallBack.Invoke(); break;
    case Range::Orange: onOrangeEndCallBack.Invoke(); break;
    case Range::Red: onRedEndCallBack.Invoke(); break;
    }
}

void Thermometer::ShowScore(int score) {
    engine::Slider* slider = Slider();
    // With a top of 16, a score of 8 gives 0.5 and a score of 20 is capped at 1. A top of 0 or
    // less gives a full scale, which avoids dividing by zero.
    const float value = maxScore_ > 0 ? std::min(1.0f, float(score) / float(maxScore_)) : 1.0f;
    if (slider) slider->SetValue(value);
    // The target is read back from the slider, so the fill follows what the slider holds; without
    // a slider it is 0.
    StartTask(Fill(Value()));
    auto range = RangeOf(score);
    if (!range) return;
    engine::Color color = engine::Color::Green();
    std::shared_ptr<engine::Sprite> face = greenAlertSprite;
    switch (*range) {
    case Range::Green: break;
    case Range::Yellow: color = colorYellow; face = yellowAlertSprite; break;
    case Range::Orange: color = colorOrange; face = orangeAlertSprite; break;
    case Range::Red: color = colorRed; face = redAlertSprite; break;
    }
    if (engine::Image* fill = imageFillThermometer.Get()) fill->color = color;
    if (engine::Image* f = frog.Get()) f->sprite = face;
}

// Rises towards the target in sixty equal steps, the first at once; a lower target never lowers
// the fill. Several may run at once.
engine::Task Thermometer::Fill(float target) {
    engine::Image* fill = imageFillThermometer.Get();
    if (!fill) co_return;
    // Fixed once for the whole run: going from 0.2 to 0.8 moves 0.01 per frame.
    const float step = (target - fill->fillAmount()) / 60.0f;
    // The loop resolves the reference again after each wait, so it ends if the image is gone by
    // then.
    engine::Ref<engine::Image> image = fill;
    while (image.Get() && target > image.Get()->fillAmount()) {
        image.Get()->SetFillAmount(image.Get()->fillAmount() + step);
        co_await engine::WaitForEndOfFrame{};
    }
}

void Thermometer::SetTemperature(float value, engine::Color color, std::shared_ptr<engine::Sprite> sprite) {
    engine::Slider* slider = Slider();
    if (slider) slider->SetValue(value);
    // Jumps straight to the level instead of rising as in ShowScore; with no slider, Value() makes
    // it 0.
    if (engine::Image* fill = imageFillThermometer.Get()) fill->SetFillAmount(Value());
    if (slider)
        if (engine::RectTransform* fr = slider->fillRect.Get())
            if (auto* g = fr->GetObject()->GetComponent<engine::Image>()) g->color = color;
    if (engine::Image* f = frog.Get()) {
        f->sprite = std::move(sprite);
        if (engine::Object* parent = f->GetObject()->Parent())
            if (auto* pi = parent->GetComponent<engine::Image>()) pi->color = color;
    }
}

} // namespace halden
