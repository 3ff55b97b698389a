/*
 * Edits a text held as UTF-8, while the caret and the anchor count code points, so edits decode
 * the text, change the copy and encode it again. OnUpdateSelected replays the frame's input
 * events: typed text goes to Insert and keys to KeyPressed, and the edits they make end in Commit,
 * which stores, shows and then notifies. Characters that are typed, pasted or set from code all
 * pass through Validate. The caret and anchor must be in place before UpdateLabel runs, because it
 * also scrolls the text to the caret. Focus decides whether input is taken and which part of the
 * text is kept in view.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputFieldCaret.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
// The characters "@" and "." are left out because Validate has rules of their own for them.
constexpr std::u32string_view kEmailSpecials = U"!#$%&'*+-/=?^_`{|}~";
} // namespace

// ---- content rules ----

// What the content rules look at in the text a character goes into. Kept up to date while
// characters go in, so that typing or pasting n characters into a text of m costs n + m, not
// n times m (a long paste must not freeze the field).
struct InputField::TextFacts {
    bool minus = false, at = false, separator = false;  // the text holds "-", "@", "." or ","
    char32_t first = 0;                                  // its first character (0: empty)
    char32_t before = U' ', after = U' ';                // beside the insertion point (' ' at an edge)

    static TextFacts Of(const std::u32string& text, size_t pos) {
        TextFacts f;
        f.minus = text.find(U'-') != std::u32string::npos;
        f.at = text.find(U'@') != std::u32string::npos;
        f.separator = text.find_first_of(U".,") != std::u32string::npos;
        f.first = text.empty() ? 0 : text[0];
        // A position outside the text reads as a space, so the rules need no special case for the
        // edges.
        f.before = pos > 0 && pos <= text.size() ? text[pos - 1] : U' ';
        f.after = pos < text.size() ? text[pos] : U' ';
        return f;
    }
    // `c` went in at the insertion point, which moves past it.
    void Inserted(char32_t c, bool atStart) {
        // The flags only ever turn on, as nothing is removed between insertions. `after` stays as
        // it is, because the text behind the insertion point does not change.
        minus |= c == U'-';
        at |= c == U'@';
        separator |= c == U'.' || c == U',';
        if (atStart) first = c;
        before = c;
    }
};

// Judges by `text` and `pos` alone, so callers must keep both in step with the characters they
// have already let in. The result may differ from `c`, as a carriage return comes back as a
// newline, and callers must store the result.
char32_t InputField::Validate(const TextFacts& text, size_t pos, char32_t c) const {
    if (c == U'\r') c = U'\n';
    // Newlines are settled before the control character test, which would otherwise refuse them in
    // multi-line fields too.
    if (c == U'\n') return lineType == LineType::MultiLineNewline && (contentType == ContentType::Standard || contentType == ContentType::Password) ? c : 0;
    if (c < 0x20 || c == 0x7F) return 0;  // tabs and other control characters
    // Nothing goes in front of a leading minus sign.
    const bool beforeMinus = pos == 0 && text.first == U'-';
    switch (contentType) {
    case ContentType::Standard:
    case ContentType::Password: return c;
    case ContentType::Pin: return IsDigit(c) ? c : 0;
    case ContentType::IntegerNumber:
    case ContentType::DecimalNumber:
        // With "-5" and the caret at 0, a digit would give "15" with the sign inside, as in "1-5",
        // so everything is refused there.
        if (beforeMinus) return 0;
        if (IsDigit(c)) return c;
        if (c == U'-') return pos == 0 && !text.minus ? c : 0;
        if ((c == U'.' || c == U',') && contentType == ContentType::DecimalNumber && !text.separator) return c;
        return 0;
    case ContentType::Alphanumeric: return IsAsciiLetter(c) || IsDigit(c) ? c : 0;
    case ContentType::EmailAddress: {
        if (IsAsciiLetter(c) || IsDigit(c)) return c;
        if (c == U'@') return !text.at ? c : 0;
        if (kEmailSpecials.find(c) != std::u32string_view::npos) return c;
        // Looks at both neighbours, since the caret may be in the middle: in "a.b" a further dot
        // is refused at positions 1 and 2.
        if (c == U'.') return text.before != U'.' && text.after != U'.' ? c : 0;
        return 0;
    }
    }
    return 0;
}

// ---- text ----

void InputField::SetTextInternal(std::string value, bool notify) {
    std::u32string in = utf8::Decode(value);
    std::u32string out;
    TextFacts facts;
    for (char32_t c : in) {
        // The limit counts the characters let in, not those offered: "12a34" in an integer field
        // with limit 3 becomes "123".
        if (characterLimit > 0 && int(out.size()) >= characterLimit) break;
        if (char32_t v = Validate(facts, out.size(), c)) {
            facts.Inserted(v, out.empty());
            out.push_back(v);
        }
    }
    std::string next = utf8::Encode(out);
    // The filtered text is compared, so setting "1a" in an integer field that holds "1" changes
    // nothing and notifies nobody.
    if (next == text_) return;
    text_ = std::move(next);
    int length = int(out.size());
    // The old positions may lie beyond a shorter text, and UpdateLabel measures at the caret, so
    // they are brought into range first.
    caret_ = std::clamp(caret_, 0, length);
    anchor_ = std::clamp(anchor_, 0, length);
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text_);
}

// Callers have already moved caret_ and anchor_ to fit `text`; nothing here corrects them.
void InputField::Commit(std::u32string text) {
    ResetBlink();
    std::string next = utf8::Encode(text);
    if (next == text_) {
        // Even without a change of text the caret may have moved, or the label may be behind, so
        // it is refreshed without an event.
        UpdateLabel();
        return;
    }
    text_ = std::move(next);
    UpdateLabel();
    // Comes last, so listeners find the text, caret and label in agreement, and nothing here
    // relies on state they may have changed.
    onValueChanged.Invoke(text_);
}

// Changes only the decoded copy and the two positions; the caller must still commit. In "hello"
// with anchor 4 and caret 1, "ell" goes, "ho" remains and both positions become 1.
void InputField::DeleteSelection(std::u32string& text) {
    if (anchor_ == caret_) return;
    int a = std::min(anchor_, caret_), b = std::max(anchor_, caret_);
    text.erase(size_t(a), size_t(b - a));
    caret_ = anchor_ = a;
}

void InputField::Insert(const std::u32string& typed) {
    if (readOnly) return;
    std::u32string text = utf8::Decode(text_);
    TextFacts facts = TextFacts::Of(text, size_t(caret_));
    // Once a character is let in (the selection gone), the text after the caret waits in `tail`
    // and the typed characters are appended to the text before it.
    std::u32string tail;
    bool split = false;
    for (char32_t c : typed) {
        char32_t v = Validate(facts, size_t(caret_), c);
        // The selection is still there at this point, so typing nothing but refused characters
        // does not delete it.
        if (!v) continue;
        if (!split) {
            DeleteSelection(text);
            tail = text.substr(size_t(caret_));
            text.resize(size_t(caret_));
            // The deleted selection may have held the only "@", minus sign or separator, so the
            // facts are taken afresh from what remains.
            facts = TextFacts::Of(text + tail, size_t(caret_));
            split = true;
        }
        // Checked after the selection is gone, so a full field can still be typed over. With limit
        // 5 and "ell" selected in "hello", typing "abcd" gives "habco".
        if (characterLimit > 0 && int(text.size() + tail.size()) >= characterLimit) continue;
        facts.Inserted(v, text.empty());
        text.push_back(v);
        // Keeps the caret equal to the length of `text`, the part before it, which is the position
        // Validate is given next.
        anchor_ = ++caret_;
    }
    Commit(text + tail);
}

void InputField::Backspace() {
    if (readOnly) return;
    std::u32string text = utf8::Decode(text_);
    if (HasSelection()) {
        DeleteSelection(text);
    } else if (caret_ > 0) {
        // Works on the decoded text, so one whole code point goes, however many bytes it takes in
        // text_.
        text.erase(size_t(caret_ - 1), 1);
        anchor_ = --caret_;
    }
    Commit(std::move(text));
}

void InputField::ForwardSpace() {
    if (readOnly) return;
    std::u32string text = utf8::Decode(text_);
    // The caret need not move here, because the text behind it closes up to it.
    if (HasSelection()) DeleteSelection(text);
    else if (caret_ < int(text.size())) text.erase(size_t(caret_), 1);
    Commit(std::move(text));
}

std::string InputField::SelectedText() const {
    if (!HasSelection()) return {};
    std::u32string text = utf8::Decode(text_);
    int a = std::min(anchor_, caret_), b = std::max(anchor_, caret_);
    return utf8::Encode(std::u32string_view(text).substr(size_t(a), size_t(b - a)));
}

void InputField::SelectAll() {
    anchor_ = 0;
    caret_ = int(utf8::Length(text_));
}

void InputField::SetCaretPosition(int position) { MoveCaret(position, false); }

void InputField::MoveCaret(int to, bool extend) {
    // Clamping here lets callers pass caret_ - 1 or caret_ + 1 without looking at the ends.
    caret_ = std::clamp(to, 0, int(utf8::Length(text_)));
    // Leaving the anchor behind is what makes or extends a selection.
    if (!extend) anchor_ = caret_;
    ResetBlink();
    UpdateScroll();
}

void InputField::MoveVertical(int direction, bool extend) {
    Text* t = textComponent.Get();
    if (!multiLine() || !t) {
        MoveCaret(direction < 0 ? 0 : int(utf8::Length(text_)), extend);
        return;
    }
    float height = 0;
    Vector2 p = t->CaretPosition(caret_, &height);
    // The caret position is the bottom of its line: aim at the middle of the next line up or down.
    Vector2 target = direction < 0 ? p + Vector2{0, height * 1.5f} : p - Vector2{0, height * 0.5f};
    // With the caret's bottom at y 100 and height 20, up aims at 130, the middle of 120 to 140,
    // and down at 90, the middle of 80 to 100.
    MoveCaret(t->CaretIndexAt(target), extend);
}

// ---- keys ----

InputField::KeyResult InputField::KeyPressed(const std::string& key) {
    const bool ctrl = Input::GetKey("ctrl");
    const bool shift = Input::GetKey("shift");
    const int length = int(utf8::Length(text_));
    if (ctrl) {
        if (key == "a") SelectAll();
        else if (key == "c" && !IsMasked()) Input::SetClipboardText(SelectedText());
        else if (key == "x" && !IsMasked() && !readOnly) {
            // Must come before DeleteSelection, which collapses the range that SelectedText reads.
            Input::SetClipboardText(SelectedText());
            std::u32string text = utf8::Decode(text_);
            DeleteSelection(text);
            Commit(std::move(text));
        } else if (key == "v") {
            // Pasting goes through Insert, so readOnly, the content rules and the limit hold for
            // it as for typing.
            Insert(utf8::Decode(Input::GetClipboardText()));
        }
        // With ctrl held other keys end here too, so ctrl with an arrow does not move the caret.
        return KeyResult::Continue;
    }
    if (key == "backspace") Backspace();
    else if (key == "delete") ForwardSpace();
    else if (key == "left") {
        // A plain arrow first collapses the selection to its side and does not step: with 2 to 5
        // selected, left goes to 2 and right to 5.
        if (HasSelection() && !shift) MoveCaret(std::min(anchor_, caret_), false);
        else MoveCaret(caret_ - 1, shift);
    } else if (key == "right") {
        if (HasSelection() && !shift) MoveCaret(std::max(anchor_, caret_), false);
        else MoveCaret(caret_ + 1, shift);
    } else if (key == "home") MoveCaret(0, shift);
    else if (key == "end") MoveCaret(length, shift);
    else if (key == "up") MoveVertical(-1, shift);
    else if (key == "down") MoveVertical(1, shift);
    else if (key == "enter") {
        // The newline still passes Validate, so in a numeric or Pin field enter leaves the text as
        // it is.
        if (lineType == LineType::MultiLineNewline) Insert(U"\n");
        else return KeyResult::Finish;
    } else if (key == "escape") return KeyResult::Finish;
    return KeyResult::Continue;
}

void InputField::OnUpdateSelected(BaseEventData&) {
    if (!focused_) return;
    // A copy: listeners of onValueChanged may do anything, the frame's input stays as it was.
    std::vector<InputEvent> events = Input::FrameEvents();
    for (const InputEvent& e : events) {
        // Tested for each event, because a listener called for an earlier one may have ended the
        // edit; the remaining input is then not for this field.
        if (!focused_) return;
        if (e.kind == InputEvent::Kind::Text) {
            Insert(utf8::Decode(e.text));
        } else if (e.kind == InputEvent::Kind::KeyDown && KeyPressed(e.key) == KeyResult::Finish) {
            // Ends the edit before the selection is cleared, so an OnDeselect that follows finds
            // focused_ false and onEndEdit is not raised twice.
            DeactivateInputField();
            // An onEndEdit listener may already have selected something else, which must not be
            // cleared.
            if (EventSystem* es = EventSystem::Current(); es && es->currentSelectedGameObject() == GetObject())
                es->SetSelectedGameObject(nullptr);
            return;
        }
    }
}

// ---- focus ----

void InputField::ActivateInputField() {
    if (focused_ || !IsActiveAndEnabled() || !IsInteractable() || !textComponent) return;
    // Set before Select is called below, so that the OnSelect it leads to comes back here and
    // returns at the first test.
    focused_ = true;
    caret_ = anchor_ = int(utf8::Length(text_));
    Input::SetTextInputActive(true);
    ResetBlink();
    EnsureTextClip();
    EnsureCaretGraphic();
    if (EventSystem* es = EventSystem::Current(); es && es->currentSelectedGameObject() != GetObject()) Select();
    UpdateLabel();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before UpdateLabel, which then scrolls back to the start of the text and not to the
    // caret. It also makes a second call during the events below return at once.
    focused_ = false;
    anchor_ = caret_;
    Input::SetTextInputActive(false);
    UpdateLabel();
    onEndEdit.Invoke(text_);
}

void InputField::OnSelect(BaseEventData& data) {
    Selectable::OnSelect(data);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& data) {
    DeactivateInputField();
    Selectable::OnDeselect(data);
}

void InputField::OnPointerDown(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    // The tap is read against the text as it is shown now: focusing puts the caret at the end,
    // which would scroll the text away from under the finger.
    const int tapped = CaretIndexAtScreenPoint(data.position);
    const float shownScroll = horizontalScroll();
    Selectable::OnPointerDown(data);  // selects, and so focuses
    // Covers a press that did not lead to OnSelect. The field may still refuse focus, for instance
    // when it is not interactable, and then the caret stays.
    if (!focused_) ActivateInputField();
    if (!focused_) return;
    // Undoes the scroll to the end made by focusing. MoveCaret then scrolls from here, and only if
    // the tapped place is out of view.
    if (TextClip()) textComponent->horizontalScroll = shownScroll;
    MoveCaret(tapped, Input::GetKey("shift"));
}

void InputField::OnBeginDrag(PointerEventData& data) {
    // Extends from the anchor set when the pointer went down, so dragging selects.
    if (focused_) MoveCaret(CaretIndexAtScreenPoint(data.position), true);
}

void InputField::OnDrag(PointerEventData& data) {
    if (focused_) MoveCaret(CaretIndexAtScreenPoint(data.position), true);
}

int InputField::CaretIndexAtScreenPoint(Vector2 screenPoint) const {
    Text* t = textComponent.Get();
    // Without a usable position the present caret is returned, so the callers' move leaves it in
    // place.
    if (!t) return caret_;
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(*t->GetRectTransform(), screenPoint, &local)) return caret_;
    // A tap beside the visible part (on the field's padding) lands on the nearest visible letter.
    if (std::optional<Rect> viewport = TextViewport()) local.x = std::clamp(local.x, viewport->xMin(), viewport->xMax());
    return std::clamp(t->CaretIndexAt(local), 0, int(utf8::Length(text_)));
}

// ---- scrolling ----

RectMask2D* InputField::TextClip() const {
    RectMask2D* clip = textClip_.Get();
    Text* t = textComponent.Get();
    // The stored clip counts only while it is enabled and sits on the present text's object. After
    // textComponent is replaced this gives null, and EnsureTextClip looks for a clip on the new
    // object.
    return clip && t && clip->GetObject() == t->GetObject() && clip->IsEnabled() ? clip : nullptr;
}

float InputField::horizontalScroll() const {
    Text* t = textComponent.Get();
    return t ? t->horizontalScroll : 0;
}

std::optional<Rect> InputField::TextViewport() const {
    const RectMask2D* m = TextClip();
    if (!m) return std::nullopt;
    const Rect r = textComponent->GetRectTransform()->rect();
    return Rect{r.x + m->paddingLeft, r.y + m->paddingBottom, r.width - m->paddingLeft - m->paddingRight,
                r.height - m->paddingBottom - m->paddingTop};
}

void InputField::EnsureTextClip() {
    if (multiLine() || TextClip()) return;
    Text* t = textComponent.Get();
    if (!t || !t->GetRectTransform()) return;
    RectMask2D* clip = t->GetObject()->GetComponent<RectMask2D>();  // one already there is kept, padding and all
    if (!clip) clip = t->GetObject()->AddComponent<RectMask2D>();
    textClip_ = Ref<RectMask2D>(clip);
}

void InputField::UpdateScroll() {
    const std::optional<Rect> viewport = TextViewport();
    if (!viewport) return;
    Text* t = textComponent.Get();
    // Positions along the unscrolled text, from the viewport's left edge.
    auto at = [&](int index) { return t->CaretPosition(index).x + t->horizontalScroll - viewport->xMin(); };
    // The current scroll is added back in `at`, so these positions do not depend on it and can be
    // compared with a new scroll value.
    const float start = at(0), end = at(t->CharacterCount()), width = viewport->width;
    float scroll = 0;
    // This condition also keeps the lower bound of the clamp below its upper bound, as std::clamp
    // requires.
    if (end - start > width) {
        // No empty space after the end while the text is wider than the viewport; the caret shows.
        scroll = std::clamp(t->horizontalScroll, start, end - width);
        const float caret = focused_ ? at(caret_) : start;
        // Moves just far enough to show the caret: in a viewport 100 wide with scroll 0, a caret
        // at 180 gives scroll 80, and one at 60 leaves it at 0.
        if (caret < scroll) scroll = caret;
        else if (caret > scroll + width) scroll = caret - width;
    }
    t->horizontalScroll = scroll;
}

// ---- lifecycle and drawing ----

void InputField::Awake() {
    if (Text* t = textComponent.Get()) {
        // What the student types is shown as typed, markup included.
        t->supportRichText = false;
        // A single line must not wrap, since it is slid sideways under the clip.
        t->horizontalOverflow = multiLine() ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow;
    }
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    EnsureTextClip();
    EnsureCaretGraphic();
    UpdateLabel();
}

void InputField::OnDisable() {
    // Hiding the field ends a running edit, so onEndEdit is raised and text input is turned off.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Update() {
    Selectable::Update();
    if (focused_ && caretBlinkRate > 0) {
        // The caret's next blink, for a window loop that rests while nothing changes.
        const double half = 0.5 / caretBlinkRate;
        // Asks for a frame at the next change between shown and hidden: at 1 blink per second half
        // is 0.5, so 0.7 seconds after the start it asks for 0.3 seconds.
        Engine::RequestFrame(half - std::fmod(Time::unscaledTime() - blinkStart_, half));
    }
    EnsureTextClip();  // a text component given after the field was shown
    UpdateLabel();
}

void InputField::UpdateLabel() {
    if (Text* t = textComponent.Get()) {
        std::string shown;
        if (IsMasked()) {
            // One mask character for each code point, not each byte, keeps caret positions the
            // same in the text and the label.
            for (size_t i = 0, n = utf8::Length(text_); i < n; ++i) shown += asteriskChar;
        } else {
            shown = text_;
        }
        // Update comes through here on each call, so the component is written to only when the
        // text differs.
        if (t->text != shown) t->text = std::move(shown);
    }
    // Must follow the change of text, because the scroll is measured on what the component now
    // holds.
    UpdateScroll();
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

// Restarts the cycle in its visible half, so the caret stays in sight while the user types or
// moves it.
void InputField::ResetBlink() { blinkStart_ = Time::unscaledTime(); }

bool InputField::CaretVisible() const {
    if (!focused_) return false;
    // A rate of zero or less means a steady caret, and also keeps the division below from meeting
    // zero.
    if (caretBlinkRate <= 0) return true;
    double period = 1.0 / caretBlinkRate;
    return std::fmod(Time::unscaledTime() - blinkStart_, period) < period / 2;
}

void InputField::EnsureCaretGraphic() {
    if (caretGraphic_) return;
    Text* t = textComponent.Get();
    Object* textObject = t ? t->GetObject() : nullptr;
    Object* parent = textObject ? textObject->Parent() : nullptr;
    // Nothing is stored in this case, so the next activation or enabling tries again.
    if (!parent || !parent->GetRectTransform()) return;
    Object* o = Object::CreateUI(GetObject()->name + " Input Caret", parent);
    RectTransform* rt = o->GetRectTransform();
    const RectTransform* textRect = t->GetRectTransform();
    // The same placement as the text gives both rectangles the same local coordinates, so
    // positions measured on the text hold for the caret graphic.
    rt->anchorMin = textRect->anchorMin;
    rt->anchorMax = textRect->anchorMax;
    rt->pivot = textRect->pivot;
    rt->anchoredPosition = textRect->anchoredPosition;
    rt->sizeDelta = textRect->sizeDelta;
    // Taking the text's own index puts the new object in its place and moves the text one further,
    // so the caret graphic comes before it.
    o->SetSiblingIndex(textObject->GetSiblingIndex());
    auto* caret = o->AddComponent<InputFieldCaret>();
    caret->field = Ref<InputField>(this);
    caretGraphic_ = Ref<InputFieldCaret>(caret);
}

} // namespace engine
