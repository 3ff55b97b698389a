#pragma once
// SelectMoodHandler: the selection screen. A tap on a mood selects or deselects it, within
// minMoods and maxMoods; the selected moods are numbered in the order they were chosen and
// handed to the MoodsManager as the new entry.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <vector>

namespace halden {

class ButtonSelectMood;

class SelectMoodHandler : public engine::Component {
public:
    SelectMoodHandler() = default;
    SelectMoodHandler(const SelectMoodHandler&) = default;
    const char* TypeName() const override { return "SelectMoodHandler"; }

    std::vector<engine::Ref<ButtonSelectMood>> buttonsMood;
    engine::Ref<engine::Object> panelInstance, btnContinuar;
    int minMoods = 1;
    // As many as the entry has slots (4).
    int maxMoods = 4;
    engine::Event<> onMinMoodsSelected;
    engine::Event<> onMinMoonDeselected;
    int countMoods = 0;
    std::vector<engine::Ref<ButtonSelectMood>> buttonsSelected;

    void AddMood(ButtonSelectMood* moodButton);
    void SendSelections();

protected:
    void Start() override;
};

} // namespace halden
