/*
 * Lays out a chat screen in two parts under one canvas. Bubbles go into the column that List
 * returns, while answers go into a bottom area whose hidden panels are filled by AnswerButtons.
 * The functions keep no state: each hands back what it built, and the caller passes that on as a
 * parent, attaches the clicks and decides when a panel shows.
 */
#include "app/scenes/ChatLayout.h"

#include "app/Theme.h"
#include "app/ui/UiKit.h"
#include "chat/ChatBubble.h"
#include "chat/ChatScroll.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace halden::chatlayout {

using namespace engine;

namespace {
constexpr float kAnswerHeight = 120;
constexpr float kHalf = (theme::contentWidth - theme::spacing) / 2;
} // namespace

Object* List(Object* canvas, float bottom, float top) {
    Object* content = ui::ScrollColumn(canvas, "Chat", bottom, top, {.top = 12, .spacing = 20});
    // The column sits two levels below the object that carries the ScrollRect, so a change to the
    // kit's nesting would hand ChatScroll the wrong object.
    Object* scroller = content->Parent()->Parent();
    scroller->AddComponent<ChatScroll>()->scroll = scroller->GetComponent<ScrollRect>();
    return content;
}

Object* Bubble(Object* parent, const std::string& name, Side side, const std::string& text, bool hidden) {
    const bool mine = side == Side::Student;
    Object* row = Object::CreateUI(name, parent);
    row->GetRectTransform()->sizeDelta = {theme::contentWidth, 110};
    Image* card = ui::Card(row, "Card", mine ? theme::primary : theme::surface);
    ui::Place(card->GetObject(), {mine ? 1.0f : 0.0f, 1}, {mine ? 1.0f : 0.0f, 1}, {0, 0}, {600, 110});
    Text* label = ui::Label(card->GetObject(), "Text", text,
                            {.size = theme::fontSmall, .color = mine ? Color::White() : theme::text, .alignment = TextAnchor::UpperLeft});
    // Insets the text by 36 on each side of the card: 600 - 72 = 528 wide and 110 - 72 = 38 high.
    ui::Place(label->GetObject(), {0, 1}, {0, 1}, {36, -36}, {528, 38});
    auto* fit = row->AddComponent<ChatBubble>();
    fit->label = label;
    fit->card = card->GetRectTransform();
    fit->maxWidth = 780;
    if (hidden) row->SetActive(false);
    return row;
}

Object* AnswerArea(Object* canvas, float height) {
    Object* area = Object::CreateUI("Answers", canvas);
    ui::Place(area, {0.5f, 0}, {0.5f, 0}, {0, 0}, {1080, height});
    area->AddComponent<Image>()->color = Color::Lerp(theme::background, theme::primary, 0.06f);
    return area;
}

Object* AnswerPanel(Object* area, const std::string& name) {
    return ui::AsColumn(ui::Panel(area, name, ui::Visibility::Hidden), {.top = 36, .spacing = 20});
}

std::vector<Button*> AnswerButtons(Object* panel, const std::vector<std::string>& labels) {
    std::vector<Button*> buttons;
    for (size_t i = 0; i < labels.size(); i += 2) {
        // Five labels give Row0 with A0 and A1, Row1 with A2 and A3, and Row2 with A4 alone at
        // full width; an empty list gives no rows.
        const bool pair = i + 1 < labels.size();
        Object* row = ui::Row(panel, "Row" + std::to_string(i / 2), {theme::contentWidth, kAnswerHeight});
        for (size_t k = i; k < i + (pair ? 2 : 1); ++k) {
            Button* b = ui::Button(row, "A" + std::to_string(k), labels[k], ui::ButtonStyle::Secondary,
                                   {pair ? kHalf : theme::contentWidth, kAnswerHeight});
            if (Text* t = LabelOf(b)) {
                t->fontSize = theme::fontSmall;
                t->resizeTextForBestFit = true;
                t->resizeTextMinSize = 26;
                t->resizeTextMaxSize = theme::fontSmall;
            }
            // Kept in label order, so index 3 is button A3 showing labels[3].
            buttons.push_back(b);
        }
    }
    return buttons;
}

// Searches by the child name "Label" and gives null when there is none, so callers must test the
// result.
Text* LabelOf(Button* button) {
    Object* label = button->GetObject()->FindChild("Label");
    return label ? label->GetComponent<Text>() : nullptr;
}

} // namespace halden::chatlayout
