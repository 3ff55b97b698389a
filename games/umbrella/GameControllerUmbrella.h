#pragma once
// GameControllerUmbrella: the umbrella game's rules (single instance of the screen).
//
// A rain cloud shows a mood's name in the mood's colour, and rain falls from it. The student
// moves an umbrella into the rain (RainController): the umbrella of the cloud's colour stops it.
//
//   enabled            ChangeColor: the rain fades in (0.4 s, then its trigger area is on again),
//                      count - 1, and the cloud shows a random mood
//   correct umbrella   the rain's trigger area off at once, the rain fades out (0.4 s), the
//                      correct effect shows, and 0.9 s later ChangeColor
//   count reaches 0    the cloud's components get "ActiveAnimation" and the success screen shows
//
// With count 12 the cloud shows 11 moods, the first when the screen opens, and the 11th correct
// umbrella brings the success screen. Wrong umbrellas change nothing here.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "games/umbrella/MoodColorSettings.h"

#include <vector>

namespace engine {
class Image;
class Object;
class Text;
} // namespace engine

namespace halden {

class SummaryController;

class GameControllerUmbrella : public engine::Component {
public:
    static constexpr float kFadeSeconds = 0.4f;
    static constexpr float kChangeDelaySeconds = 0.9f;

    GameControllerUmbrella() = default;
    GameControllerUmbrella(const GameControllerUmbrella&) = default;
    const char* TypeName() const override { return "GameControllerUmbrella"; }

    static GameControllerUmbrella* Instance();

    const MoodColorSettings& CurrentColorSettings() const { return current_; }

    engine::Ref<engine::Object> correctEffect;
    // The rain: a CanvasGroup (its transparency) and a trigger BoxCollider2D on this object.
    engine::Ref<engine::Object> rain;
    engine::Ref<engine::Text> textCloud;
    engine::Ref<engine::Image> cloud;
    engine::Ref<SummaryController> summaryController;
    std::vector<MoodColorSettings> colors;
    int count = 12;

    // True (and the cloud changes 0.9 s later) when `colour` is exactly the cloud's.
    bool CheckCloudIsCorrect(engine::Color colour);
    // An entry of `colors`, uniformly at random (the same one may come again).
    const MoodColorSettings& GetRandomMood() const;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void ChangeColor();
    void SetRainTrigger(bool on);
    void FadeRain(float alpha, bool triggerAtEnd);

    MoodColorSettings current_;
};

} // namespace halden
