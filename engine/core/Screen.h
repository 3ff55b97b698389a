#pragma once
// The screen (window or offscreen target) size in pixels. The app sets it from the window every
// frame; the offscreen tour and the test harness set it to the size they render at (the harness
// defaults to the 1080×1920 reference so that one canvas unit is one pixel).
//
// The title is what the window (and the task bar) shows: scenes set it, the app's window takes it
// over at the next frame.

#include <string>

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);

    static const std::string& title();
    static void SetTitle(std::string title);
};

} // namespace engine
