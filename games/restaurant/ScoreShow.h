#pragma once
// ScoreShow: the running score counter. It counts from the old score to the new one over 60
// frames in equal whole steps ((new - old) / 60), then shows the exact new score, so the last
// value shown is always exact; a difference below 60 shows the old value for 60 frames and then
// jumps. A new count replaces one under way.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

#include <string>

namespace engine {
class Text;
}

namespace halden {

class ScoreShow : public engine::Component {
public:
    ScoreShow() = default;
    ScoreShow(const ScoreShow&) = default;
    const char* TypeName() const override { return "ScoreShow"; }

    static constexpr int kSteps = 60;

    std::string prefix;
    engine::Ref<engine::Text> textMoney;

    void ShowScoreProgressive(int scorePrevious, int newScore);

private:
    engine::Task ShowScore(int average, int scorePrevious, int newScore);
    void Show(int value);
};

} // namespace halden
