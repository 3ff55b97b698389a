/*
 * Holds one shared set of calendar colours and replaces it as a whole when a style number is
 * chosen. Readers go through Current(), so they see the new colours the next time they read them,
 * while anything already painted keeps its old ones until it is redrawn.
 */
#include "calendar/FlatCalendarStyle2.h"

namespace halden {

namespace {

// Turns 0 to 255 channels into fractions of 1, so an alpha of 98 becomes about 0.38.
engine::Color C(int r, int g, int b, int a) { return engine::Color(r / 255.f, g / 255.f, b / 255.f, a / 255.f); }

// The values fill the struct by position, so their order must follow its fields. Style 4 differs
// from 3 only in the fifth and eighth colours; 0 falls to the default.
FlatCalendarStyle2 Style(int style) {
    switch (style) {
        case 1:
            return {C(118, 41, 41, 255),  C(142, 57, 57, 255),   C(161, 68, 68, 255),    C(118, 42, 42, 255),  C(255, 255, 255, 255),
                    C(208, 161, 161, 255), C(188, 188, 54, 255), C(244, 209, 187, 255), C(243, 233, 227, 255)};
        case 2:
            return {C(193, 146, 154, 255), C(201, 165, 171, 255), C(209, 184, 188, 255), C(193, 146, 154, 255), C(255, 255, 255, 255),
                    C(222, 204, 207, 255), C(100, 143, 78, 255), C(105, 49, 50, 255),   C(201, 165, 171, 98)};
        case 3:
            return {C(3, 68, 73, 255),     C(4, 91, 98, 255),     C(5, 114, 122, 255),   C(3, 68, 83, 255),    C(255, 255, 255, 255),
                    C(123, 167, 171, 255), C(210, 120, 15, 255), C(228, 173, 67, 255),  C(220, 230, 230, 120)};
        case 4:
            return {C(3, 68, 73, 255),     C(4, 91, 98, 255),     C(5, 114, 122, 255),   C(3, 68, 83, 255),    C(0, 0, 0, 255),
                    C(123, 167, 171, 255), C(210, 120, 15, 255), C(88, 54, 108, 255),   C(220, 230, 230, 120)};
        default:
            return {C(92, 103, 80, 255),   C(111, 122, 99, 255), C(134, 146, 121, 255), C(92, 103, 80, 255),  C(255, 255, 255, 255),
                    C(177, 182, 171, 255), C(217, 143, 107, 255), C(231, 199, 148, 255), C(223, 224, 196, 225)};
    }
}

} // namespace

FlatCalendarStyle2& FlatCalendarStyle2::Current() {
    static FlatCalendarStyle2 current = Style(0);
    return current;
}

void FlatCalendarStyle2::changeUIStyle(int style) {
    if (style < 0 || style > 4) return;
    Current() = Style(style);
}

} // namespace halden
