/*
 * Holds the current screen size and window title for the whole process.
 */
#include "engine/core/Screen.h"

namespace engine {

namespace {
int screenWidth = 1080;
int screenHeight = 1920;
std::string& Title() {
    static std::string title;
    return title;
}
} // namespace

int Screen::width() { return screenWidth; }
int Screen::height() { return screenHeight; }
// Sizes are kept at 1 or more, so 0×600 is stored as 1×600 and dividing by either side is defined.
void Screen::SetSize(int w, int h) {
    screenWidth = w > 0 ? w : 1;
    screenHeight = h > 0 ? h : 1;
}

const std::string& Screen::title() { return Title(); }
void Screen::SetTitle(std::string title) { Title() = std::move(title); }

} // namespace engine
