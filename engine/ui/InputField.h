#pragma once
// InputField: a text field. A tap focuses it (text input turns on, a caret blinks where the tap
// was); typing inserts text at the caret, replacing the selection. Its text is shown in
// textComponent (masked for passwords and PINs); placeholder is shown while the text is empty.
//
// Sections: content rules · editing keys · focus · events · drawing the caret.
//
// Content rules, applied to typing, pasting and SetText alike:
//   Standard      anything (newlines only in multi-line fields)
//   IntegerNumber digits, and a minus sign in front
//   DecimalNumber digits, one decimal separator ("." or ","), a minus sign in front
//   Alphanumeric  the letters A–Z, a–z and the digits
//   EmailAddress  letters, digits, one "@", the special characters !#$%&'*+-/=?^_`{|}~ and
//                 single dots
//   Password      anything, shown as asteriskChar; it cannot be copied or cut
//   Pin           digits, shown as asteriskChar
// characterLimit (0: none) counts code points, so an accented letter is one character.
//
// Editing keys while focused: backspace, delete, left/right (with shift: select), up/down (lines
// of a multi-line field, else start/end), home/end, ctrl+a/c/x/v; enter ends the edit of a
// single-line or MultiLineSubmit field and starts a new line in a MultiLineNewline one; escape
// (the device's back key) ends the edit keeping the text. readOnly fields take focus, select and
// copy, but change only through SetText.
//
// Events: onValueChanged(text) on every change of the text, typed or set by SetText() (not by
// SetTextWithoutNotify). onEndEdit(text) when the edit ends: enter in a single-line field, focus
// lost (a tap elsewhere, the field hidden, DeactivateInputField).
//
// Single-line fields scroll sideways. The field puts a RectMask2D on its text's object (or keeps
// the one there), so the text is drawn only inside its own rectangle, and slides the text to the
// left by Text::horizontalScroll. While the field is focused the scroll keeps the caret inside
// the rectangle, moving only as far as it must (typing at the end shows the end, home shows the
// start); a text no wider than the rectangle is not scrolled. A field that is not being edited
// shows the start of its text. Masked fields scroll over their masked text alike. Multi-line
// fields wrap instead (no clip, no scroll). The text stays where it was in the tree.
//
//   frame  what happened                    scroll afterwards
//   1      "ana.maria@…" typed past the end caret at the right edge of the text
//   2      home                             0 (the start)
//   3      right, right …                   0 until the caret reaches the right edge
//   4      the edit ends                    0
//   5      a tap at some letter             unchanged: the caret goes where the tap landed in
//                                           the text as it was shown
//
// The caret and the selection are drawn by an InputFieldCaret graphic that the field adds as the
// sibling just before its text component (so the selection lies under the letters); it draws only
// over the part of the text that shows.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

#include <optional>
#include <string>

namespace engine {

class Text;
class InputFieldCaret;
class RectMask2D;

class InputField : public Selectable,
                   public IUpdateSelectedHandler,
                   public IPointerClickHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, EmailAddress, Password, Pin };
    enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };

    InputField() = default;
    InputField(const InputField&) = default;
    const char* TypeName() const override { return "InputField"; }

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    int characterLimit = 0;
    bool readOnly = false;
    std::string asteriskChar = "*";  // one character (code point): caret positions stay those of the text
    float caretBlinkRate = 0.85f;  // blinks per second
    float caretWidth = 4;          // canvas units
    Color caretColor{0.2f, 0.2f, 0.2f, 1};
    Color selectionColor{0.66f, 0.81f, 1.0f, 0.75f};
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    // Sets the text (filtered by the content rules and the limit); onValueChanged when it changed.
    void SetText(std::string value) { SetTextInternal(std::move(value), true); }
    void SetTextWithoutNotify(std::string value) { SetTextInternal(std::move(value), false); }

    bool isFocused() const { return focused_; }
    bool multiLine() const { return lineType != LineType::SingleLine; }
    bool IsMasked() const { return contentType == ContentType::Password || contentType == ContentType::Pin; }
    // Focuses the field (as a tap does) with the caret at the end of the text.
    void ActivateInputField();
    // Ends the edit: focus and text input off, onEndEdit.
    void DeactivateInputField();
    // Shows the present text (and mask, and placeholder) at once, for instance after changing
    // contentType from code.
    void ForceLabelUpdate() { UpdateLabel(); }

    // Caret and selection, in code points. The selection runs between the anchor and the caret.
    int caretPosition() const { return caret_; }
    void SetCaretPosition(int position);
    int selectionAnchorPosition() const { return anchor_; }
    bool HasSelection() const { return anchor_ != caret_; }
    std::string SelectedText() const;
    void SelectAll();

    // For the caret graphic: whether the caret shows at this moment.
    bool CaretVisible() const;
    // How far the text is slid to the left inside its rectangle, in canvas units (0: not scrolled).
    float horizontalScroll() const;
    // The part of the text component's rectangle that shows its text, in its local coordinates
    // (those of Text::CaretPosition, scroll included); nullopt when the field does not clip its
    // text (multi-line fields).
    std::optional<Rect> TextViewport() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override {}
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override {}
    void OnUpdateSelected(BaseEventData& data) override;
    void OnSelect(BaseEventData& data) override;
    void OnDeselect(BaseEventData& data) override;

private:
    enum class KeyResult { Continue, Finish };
    KeyResult KeyPressed(const std::string& key);
    struct TextFacts;
    // The character as the content rules let it in at `pos` of the text described (0: refused).
    char32_t Validate(const TextFacts& text, size_t pos, char32_t c) const;
    void Insert(const std::u32string& typed);
    void DeleteSelection(std::u32string& text);
    void Backspace();
    void ForwardSpace();
    void MoveCaret(int to, bool extend);
    void MoveVertical(int direction, bool extend);
    void SetTextInternal(std::string value, bool notify);
    void Commit(std::u32string text);  // stores, notifies, shows
    void UpdateLabel();
    int CaretIndexAtScreenPoint(Vector2 screenPoint) const;
    // The clip on the text's object that the field scrolls under.
    RectMask2D* TextClip() const;
    void EnsureTextClip();
    // Slides the text so that the caret shows (see the table above).
    void UpdateScroll();
    void EnsureCaretGraphic();
    void ResetBlink();

    std::string text_;
    bool focused_ = false;
    int caret_ = 0;
    int anchor_ = 0;
    double blinkStart_ = 0;
    Ref<InputFieldCaret> caretGraphic_;
    Ref<RectMask2D> textClip_;
};

} // namespace engine
