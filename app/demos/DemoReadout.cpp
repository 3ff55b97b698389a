/*
 * Turns counts, numbers and typed text into strings that Show puts into the format; emptyText goes
 * to the label without it.
 */
#include "app/demos/DemoReadout.h"

#include "engine/ui/Text.h"

#include <cmath>

namespace halden {

void DemoReadout::Start() {
    engine::Text* t = label.Get();
    // A label that already has text keeps it until the first event.
    if (!t || !t->text.empty()) return;
    if (emptyText.empty()) Show(std::to_string(count_));
    else t->text = emptyText;
}

void DemoReadout::AddOne() { Show(std::to_string(++count_)); }

void DemoReadout::ShowValue(float value) {
    // Whole values without decimals, others with one.
    float rounded = std::round(value * 10) / 10;
    // For 2.5 this gives "2.500000"; the cut one digit past the point leaves "2.5".
    std::string s = std::to_string(rounded);
    if (rounded == std::floor(rounded)) s = std::to_string(int(rounded));
    else s = s.substr(0, s.find('.') + 2);
    Show(s);
}

void DemoReadout::ShowText(std::string text) {
    if (text.empty() && !emptyText.empty()) {
        if (engine::Text* t = label.Get()) t->text = emptyText;
        return;
    }
    Show(text);
}

void DemoReadout::Show(const std::string& value) {
    engine::Text* t = label.Get();
    if (!t) return;
    // Works on a copy so that the "{}" is still there for the next value.
    std::string s = format;
    if (auto at = s.find("{}"); at != std::string::npos) s.replace(at, 2, value);
    else s += value;
    t->text = s;
}

} // namespace halden
