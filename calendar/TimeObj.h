#pragma once
// TimeObj: a calendar screen's selected date and the layout of its month.

#include <string>

namespace halden {

struct TimeObj {
    int year = 1;
    int month = 1;       // 1 to 12
    int day = 1;
    int totalDays = 31;  // days in that month
    std::string dayOfWeek;
    int dayOffset = 0;   // grid slot offset of day 1 of the month
};

} // namespace halden
