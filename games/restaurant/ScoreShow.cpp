/*
 * Animates the score text with a task that shows one step per frame.
 */
#include "games/restaurant/ScoreShow.h"

#include "engine/ui/Text.h"

namespace halden {

void ScoreShow::ShowScoreProgressive(int scorePrevious, int newScore) {
    // Two counts running together would write different values to the same text.
    StopAllTasks();
    // Whole-number division drops the rest: 1000 to 1150 steps by 2, reaches 1120 and then jumps
    // to 1150.
    StartTask(ShowScore((newScore - scorePrevious) / kSteps, scorePrevious, newScore));
}

void ScoreShow::Show(int value) {
    if (engine::Text* t = textMoney.Get()) t->text = prefix + std::to_string(value);
}

engine::Task ScoreShow::ShowScore(int average, int scorePrevious, int newScore) {
    int shown = scorePrevious;
    for (int i = 0; i < kSteps; ++i) {
        shown += average;
        Show(shown);
        co_await engine::WaitForEndOfFrame();
    }
    Show(newScore);
}

} // namespace halden
