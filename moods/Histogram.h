#pragma once
// Histogram: the week chart. One column per weekday, Sunday to Saturday, holding the picture of
// the day's recorded mood at the height of the mood's position; a label with the week's dates;
// and the week's moods sent to the student's cloud record ("DaysHistogram").

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/system/DateTime.h"

#include <string>
#include <utility>
#include <vector>

namespace halden {

class Histogram : public engine::Component {
public:
    Histogram() = default;
    Histogram(const Histogram&) = default;
    const char* TypeName() const override { return "Histogram"; }

    std::vector<engine::Ref<engine::Image>> imagesDay;  // 7, index 0 = Sunday
    engine::Ref<engine::Text> textLimitsWeek;
    std::vector<engine::Vector2> vectorPosition;        // per mood position 0 to 3
    std::vector<std::pair<std::string, std::string>> listDays;
    std::string format = "dd/MM/yyyy HH:mm:ss";

    void UpdateHistogram();

    // The week label for the week from `sunday` to the Saturday after it ("Abril 11-17 2021").
    static std::string WeekLabel(const platform::DateTime& sunday);
    // The cloud entries as one compact JSON object, Sunday first.
    static std::string ToJson(const std::vector<std::pair<std::string, std::string>>& days);
    // A date written with `format` (dd, MM, yyyy, HH, mm, ss).
    static std::string Format(const platform::DateTime& d, const std::string& format);
};

} // namespace halden
