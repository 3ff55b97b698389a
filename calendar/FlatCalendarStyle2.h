#pragma once
// FlatCalendarStyle2: the calendar's nine colours, set as a whole by a style (COLORS_TYPE).
// App-wide, as every calendar screen of the run shares them.

#include "engine/core/Math.h"

namespace halden {

enum class COLORS_TYPE { GREEN = 0, RED = 1, PINK = 2, BLUE = 3, LUMO = 4 };

struct FlatCalendarStyle2 {
    engine::Color color_slideHeader;
    engine::Color color_slideSubHeader;
    engine::Color color_slideBody;
    engine::Color color_topGrid;
    engine::Color color_dayTextNormal;
    engine::Color color_dayTextNormalGrid;
    engine::Color color_bubbleEvent;
    engine::Color color_bubbleSelectionMarker;
    engine::Color color_EventObj;

    // The current colours (GREEN until a style is set).
    static FlatCalendarStyle2& Current();
    // Sets the colours of a style; a number outside 0 to 4 leaves them as they were.
    static void changeUIStyle(int style);
};

} // namespace halden
