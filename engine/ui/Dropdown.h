#pragma once
// Dropdown: shows the chosen option in its caption; a tap opens a list of every option below it
// (above it when there is no room below), drawn over the rest of its canvas. Tapping an option
// chooses it and closes the list; tapping anywhere else closes the list without a change.
// onValueChanged(index) runs on every change, by the list or by SetValue.
//
// The list is built when it opens, as objects under the dropdown's canvas: "Blocker" (a clear
// layer over the whole canvas that catches the tap outside) and "Dropdown List" with a scroll
// view whose content holds one child per option ("Item <i>: <text>"), each a button with the
// option's text ("Item Label") and picture ("Item Image"). With itemTemplate (a hidden object
// with a Button, a Text and optionally an Image named "Item Image" among its children) every
// item is a copy of it; otherwise the items take listStyle. Closing destroys the list.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/Selectable.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Image;
class RectTransform;
class Sprite;
class Text;

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };
    struct ListStyle {
        float itemHeight = 120;
        int maxVisibleItems = 5;
        int fontSize = 44;
        float textPadding = 32;
        Color listColor = Color::White();
        Color itemColor = Color::White();
        Color chosenItemColor{0.88f, 0.92f, 1.0f, 1};
        Color textColor{0.12f, 0.16f, 0.27f, 1};
    };

    Dropdown() = default;
    Dropdown(const Dropdown&) = default;
    const char* TypeName() const override { return "Dropdown"; }

    std::vector<OptionData> options;
    Ref<Text> captionText;
    Ref<Image> captionImage;
    Ref<RectTransform> itemTemplate;
    ListStyle listStyle;
    Event<int> onValueChanged;

    int value() const { return value_; }
    // Kept within the options (0 without options).
    void SetValue(int index) { Set(index, true); }
    void SetValueWithoutNotify(int index) { Set(index, false); }
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    // Shows the chosen option in the caption (after changing `options` from code).
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return list_.IsValid(); }
    // The open list ("Dropdown List"), or nullptr.
    Object* ListObject() const { return list_.Get(); }

protected:
    void Start() override { RefreshShownValue(); }
    void OnDisable() override;
    void OnPointerClick(PointerEventData& data) override;

private:
    void Set(int index, bool notify);
    void Choose(int index);
    Object* BuildItem(Object* content, int index);

    int value_ = 0;
    Ref<Object> list_;
    Ref<Object> blocker_;
};

} // namespace engine
