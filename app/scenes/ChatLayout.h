#pragma once
// The chat screens' shared pieces in the theme: the scrolling list of bubbles, the bubble
// templates of the companion (left, white) and of the student (right, blue), and the answer panels
// at the bottom of the screen with their buttons two to a row.

#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class Text;
} // namespace engine

namespace halden::chatlayout {

enum class Side { Companion, Student };

// The chat's list above the answer area; the bubbles are appended to the returned column.
engine::Object* List(engine::Object* canvas, float bottom, float top);
// A bubble: hidden when it is a template, shown with its text otherwise.
engine::Object* Bubble(engine::Object* parent, const std::string& name, Side side, const std::string& text, bool hidden);
// The answer area at the bottom of the screen, `height` tall.
engine::Object* AnswerArea(engine::Object* canvas, float height);
// One hidden answer panel of the area, a column.
engine::Object* AnswerPanel(engine::Object* area, const std::string& name);
// Buttons two to a row (one row of its own for a single answer), named "A0", "A1", ...
std::vector<engine::Button*> AnswerButtons(engine::Object* panel, const std::vector<std::string>& labels);
// The label of a button made by the kit.
engine::Text* LabelOf(engine::Button* button);

} // namespace halden::chatlayout
