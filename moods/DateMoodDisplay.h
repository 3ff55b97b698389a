#pragma once
// DateMoodDisplay: the entry's dated line ("9-11-2021: Tristeza" from the template
// "Date: Mood"); when it first runs it records the entry as today's calendar event.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <string>

namespace halden {

class FlatCalendar2;

class DateMoodDisplay : public engine::Component {
public:
    DateMoodDisplay() = default;
    DateMoodDisplay(const DateMoodDisplay&) = default;
    const char* TypeName() const override { return "DateMoodDisplay"; }

    engine::Ref<engine::Text> textDate;
    std::string prefixDate = "Date";
    std::string prefixMood = "Mood";
    engine::Ref<FlatCalendar2> calendar;

protected:
    void Start() override;
};

} // namespace halden
