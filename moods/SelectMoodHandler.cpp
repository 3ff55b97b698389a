/*
 * Turns clicks on mood buttons into an ordered selection. Each click reaches AddMood, which checks
 * the count it would lead to, toggles the button, updates buttonsSelected and renumbers the
 * labels, then passes a non-empty list on through SendSelections.
 */
#include "moods/SelectMoodHandler.h"

#include "moods/ButtonSelectMood.h"
#include "moods/MoodsManager.h"

#include <algorithm>

namespace halden {

void SelectMoodHandler::Start() {
    for (auto& ref : buttonsMood) {
        ButtonSelectMood* b = ref.Get();
        if (!b || !b->buttonComp()) continue;
        // The lambda keeps the Ref, not the raw pointer, and resolves it again at each click, so a
        // button that is gone by then is skipped.
        b->buttonComp()->onClick.AddListener(this, [button = ref](SelectMoodHandler& h) {
            if (ButtonSelectMood* m = button.Get()) h.AddMood(m);
        });
    }
}

void SelectMoodHandler::AddMood(ButtonSelectMood* moodButton) {
    if (!moodButton) return;
    // Worked out before the click: with countMoods and maxMoods both 4, a NextCount() of 1 gives
    // 5, and the tap ends with nothing changed.
    const int target = countMoods + moodButton->NextCount();
    if (target == minMoods) onMinMoodsSelected.Invoke();
    else if (target < minMoods) onMinMoonDeselected.Invoke();
    else if (target > maxMoods) return;
    countMoods = target;
    moodButton->ClickMood();
    if (moodButton->IsSelected()) {
        buttonsSelected.emplace_back(moodButton);
    } else {
        auto it = std::find_if(buttonsSelected.begin(), buttonsSelected.end(), [&](auto& r) { return r.Get() == moodButton; });
        if (it != buttonsSelected.end()) buttonsSelected.erase(it);
    }
    for (size_t i = 0; i < buttonsSelected.size(); ++i)
        if (ButtonSelectMood* b = buttonsSelected[i].Get(); b && b->textNumber) b->textNumber->SetText(std::to_string(i + 1));
    if (!buttonsSelected.empty()) SendSelections();
}

void SelectMoodHandler::SendSelections() {
    MoodsManager* manager = MoodsManager::Instance();
    if (!manager) return;
    std::vector<ButtonSelectMood*> list;
    for (auto& r : buttonsSelected)
        if (r) list.push_back(r.Get());
    manager->SetMoods(list);
}

} // namespace halden
