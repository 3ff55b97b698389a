/*
 * Drives a text field with simulated taps, keys and typed text, and checks its text, caret, focus,
 * scrolling and events. FieldScene builds a canvas holding a background and one field with its
 * label and placeholder, and records the strings that the change and end-of-edit listeners
 * receive. Its helpers queue input and then step the harness, so a test can check the result as
 * soon as a helper returns. Typing needs focus, so tests that type tap the field first. The last
 * test does without FieldScene: it renders frames and counts lit pixels to see where the text is
 * cut.
 */
#include "RenderTestSupport.h"
#include "UiTestSupport.h"

#include "engine/input/Input.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

#include <gtest/gtest.h>

using namespace engine;
using engine::testing::Harness;
using uitest::Pointer;

namespace {
struct FieldScene {
    // Before the harness: a focused field ends its edit while the harness shuts the scene down.
    std::vector<std::string> changes, ends;
    Harness h;
    // These three point into the scene that h loads and are set while it loads; FieldScene does
    // not own them.
    InputField* field = nullptr;
    Text* label = nullptr;
    Text* placeholder = nullptr;

    // A limit of 0 means no limit: the clipboard test puts 20 characters into a field built with
    // the defaults.
    explicit FieldScene(InputField::ContentType type = InputField::ContentType::Standard, int limit = 0,
                        InputField::LineType lines = InputField::LineType::SingleLine) {
        h.Load([&](Scene&) {
            Object* canvas = uitest::MakeCanvas();
            // Gives a tap beside the field something to hit. A tap at (540, 300) lands here, clear
            // of the field, which spans y = 1000 to 1120.
            uitest::MakeHitRect("Background", canvas, 0, 0, 1080, 1920);
            Object* o = uitest::MakeHitRect("Field", canvas, 100, 1000, 800, 120);
            Object* text = Object::CreateUI("Text", o);
            text->GetRectTransform()->StretchToParent();
            label = text->AddComponent<Text>();
            Object* hint = Object::CreateUI("Placeholder", o);
            hint->GetRectTransform()->StretchToParent();
            placeholder = hint->AddComponent<Text>();
            placeholder->text = "Escribe aquí";
            field = o->AddComponent<InputField>();
            field->textComponent = Ref<Text>(label);
            field->placeholder = Ref<Graphic>(placeholder);
            field->contentType = type;
            field->characterLimit = limit;
            field->lineType = lines;
            // Both listeners capture this, so a FieldScene has to stay where it was built: in a
            // copy they would still write to the first one's vectors.
            field->onValueChanged.AddListener([this](std::string s) { changes.push_back(s); });
            field->onEndEdit.AddListener([this](std::string s) { ends.push_back(s); });
        });
        h.Step();
    }
    void Focus() { Pointer(h).Tap(field->GetObject()); }
    // The whole string goes in as one text event within one frame, which is why typing "Hola"
    // raises one value change and not four.
    void Type(std::string_view s) {
        InputSimulator sim;
        sim.Text(s);
        h.Step();
    }
    void Key(std::string_view k) {
        InputSimulator sim;
        sim.KeyPress(k);
        h.Step(2);
    }
    // The key is queued between ctrl going down and ctrl going up, so it arrives while ctrl is
    // held; another order would make it a plain key.
    void Chord(std::string_view k) {
        InputSimulator sim;
        sim.KeyDown("ctrl");
        sim.KeyPress(k);
        sim.KeyUp("ctrl");
        h.Step(3);
    }
    // Where the caret stands on the screen (its centre line), and the text area's edges there:
    // the field is 800 units wide from x = 100 and its text fills it.
    float CaretScreenX() const {
        // CaretPosition answers in the label's own coordinates; the world matrix turns that into a
        // value that can be compared with kLeft and kRight.
        Vector2 p = label->CaretPosition(field->caretPosition());
        return label->GetRectTransform()->LocalToWorldMatrix().MultiplyPoint({p.x, p.y, 0}).x;
    }
    // These repeat the numbers given to the field's rectangle in the constructor, 100 and 100 +
    // 800, and have to change with them.
    static constexpr float kLeft = 100, kRight = 900;
};

// The width of the widest character of `text` as `label` draws it: how far a tap may land from
// the character boundary it picks.
float WidestCharacter(const Text& label) {
    float widest = 0;
    // A text of n characters has n + 1 caret positions, 0 to n, so i + 1 is still in range at the
    // last character. An empty label gives 0.
    for (int i = 0; i < label.CharacterCount(); ++i) widest = std::max(widest, label.CaretPosition(i + 1).x - label.CaretPosition(i).x);
    return widest;
}
} // namespace

// The placeholder is hidden by switching off its component, not its object, so IsEnabled is what
// tells.
TEST(InputField, ATapFocusesTheFieldAndTypingGoesIn) {
    FieldScene s;
    EXPECT_FALSE(s.field->isFocused());
    s.Focus();
    EXPECT_TRUE(s.field->isFocused());
    EXPECT_TRUE(Input::IsTextInputActive());
    s.Type("Hola");
    EXPECT_EQ(s.field->text(), "Hola");
    EXPECT_EQ(s.label->text, "Hola");
    EXPECT_EQ(s.changes, (std::vector<std::string>{"Hola"}));
    EXPECT_FALSE(s.placeholder->IsEnabled()) << "the placeholder shows only while the text is empty";
}

// Editing goes by characters and not by UTF-8 bytes: the second backspace takes away "ú" and
// delete takes away "¿", two bytes each, in a single press.
TEST(InputField, AccentedCharactersAreSingleCharacters) {
    FieldScene s;
    s.Focus();
    s.Type("¿Qué tal, Ñandú?");
    EXPECT_EQ(s.field->text(), "¿Qué tal, Ñandú?");
    s.Key("backspace");
    s.Key("backspace");
    EXPECT_EQ(s.field->text(), "¿Qué tal, Ñand");
    s.Key("home");
    s.Key("delete");
    EXPECT_EQ(s.field->text(), "Qué tal, Ñand");
    EXPECT_EQ(s.field->caretPosition(), 0);
}

// The mask has one star per character: "sécret0" is eight bytes but seven characters, and seven
// stars are expected.
TEST(InputField, PasswordsAreMaskedButKeptAsTyped) {
    FieldScene s(InputField::ContentType::Password);
    s.Focus();
    s.Type("sécret0");
    EXPECT_EQ(s.field->text(), "sécret0");
    EXPECT_EQ(s.label->text, "*******");
    s.Chord("a");
    s.Chord("c");
    EXPECT_NE(Input::GetClipboardText(), "sécret0") << "a password cannot be copied";
    s.field->contentType = InputField::ContentType::Standard;
    // No frame runs between this call and the check, so the label has to be rewritten inside it.
    s.field->ForceLabelUpdate();
    EXPECT_EQ(s.label->text, "sécret0") << "shown plainly at once";
}

// The five characters kept from "ñandúes" take seven bytes; a limit counted in bytes would have
// stopped at "ñand". Input over the limit is cut short, not refused as a whole.
TEST(InputField, TheCharacterLimitCountsCodePoints) {
    FieldScene s(InputField::ContentType::Standard, 5);
    s.Focus();
    s.Type("ñandúes");
    EXPECT_EQ(s.field->text(), "ñandú");
    s.Type("x");
    EXPECT_EQ(s.field->text(), "ñandú");
    s.field->SetText("abcdefgh");
    EXPECT_EQ(s.field->text(), "abcde") << "code has the same limit";
}

// A refused character is dropped and the ones after it are still tried, so "12ab34" leaves "1234"
// in a Pin field.
TEST(InputField, ContentTypesLetInOnlyTheirCharacters) {
    struct Case {
        InputField::ContentType type;
        const char* typed;
        const char* kept;
    };
    // The integer field drops "a", "." and a "-" that is not in front. The decimal field keeps one
    // separator: in "-3,14.15" the comma stays and the later dot goes. Alphanumeric leaves out "ñ"
    // as well as the space and "!". The e-mail field drops the second of two dots in a row, the
    // second "@" and the space. A single-line standard field drops line breaks and tabs.
    const Case cases[] = {
        {InputField::ContentType::IntegerNumber, "-12a3-4.5", "-12345"},
        {InputField::ContentType::IntegerNumber, "12-3", "123"},
        {InputField::ContentType::DecimalNumber, "-3,14.15", "-3,1415"},
        {InputField::ContentType::Alphanumeric, "Año 2024!", "Ao2024"},
        {InputField::ContentType::EmailAddress, "ana..b@@uni.es ", "ana.b@uni.es"},
        {InputField::ContentType::Pin, "12ab34", "1234"},
        {InputField::ContentType::Standard, "línea\nsola\t", "líneasola"},
    };
    for (const Case& c : cases) {
        // Each case gets a scene of its own, so no text is left over from the content type before
        // it.
        FieldScene s(c.type);
        s.Focus();
        s.Type(c.typed);
        EXPECT_EQ(s.field->text(), c.kept) << c.typed;
    }
}

// What counts is where a character would stand in the text, not when it is typed. "-" is accepted
// at the start of "42"; then, with the caret before "-42", "7" is refused because it would precede
// the sign, and "-" because there is one already.
TEST(InputField, AMinusSignOnlyGoesInFront) {
    FieldScene s(InputField::ContentType::IntegerNumber);
    s.Focus();
    s.Type("42");
    s.Key("home");
    s.Type("-");
    EXPECT_EQ(s.field->text(), "-42");
    s.Key("home");
    s.Type("7-");
    EXPECT_EQ(s.field->text(), "-42") << "nothing before the minus sign, and only one";
}

TEST(InputField, EnterEndsTheEditOfASingleLineField) {
    FieldScene s;
    s.Focus();
    s.Type("123456");
    s.Key("enter");
    EXPECT_FALSE(s.field->isFocused());
    EXPECT_FALSE(Input::IsTextInputActive());
    EXPECT_EQ(s.ends, (std::vector<std::string>{"123456"}));
    s.Type("7");
    EXPECT_EQ(s.field->text(), "123456") << "no typing without focus";
}

// The second edit changes nothing and still reports "nota": the event marks the end of an edit,
// not a change of the text.
TEST(InputField, LosingFocusEndsTheEdit) {
    FieldScene s;
    s.Focus();
    s.Type("nota");
    EXPECT_TRUE(s.ends.empty());
    Pointer(s.h).Tap({540, 300});
    EXPECT_FALSE(s.field->isFocused());
    EXPECT_EQ(s.ends, (std::vector<std::string>{"nota"}));
    s.Focus();
    // No frame follows before the check, so the edit has to end inside SetActive.
    s.field->GetObject()->SetActive(false);
    EXPECT_EQ(s.ends, (std::vector<std::string>{"nota", "nota"})) << "hiding the field ends the edit too";
}

// The line type decides what enter does: here it adds a line break and the edit goes on, where a
// single-line field would end it.
TEST(InputField, EnterStartsANewLineInAMultiLineField) {
    FieldScene s(InputField::ContentType::Standard, 0, InputField::LineType::MultiLineNewline);
    s.Focus();
    s.Type("uno");
    s.Key("enter");
    s.Type("dos");
    EXPECT_EQ(s.field->text(), "uno\ndos");
    EXPECT_TRUE(s.field->isFocused());
    EXPECT_TRUE(s.ends.empty());
    EXPECT_FALSE(s.field->TextViewport()) << "a multi-line field wraps instead of scrolling";
}

// No frame runs between the calls and the checks, so the events, the label and the placeholder
// must be up to date when SetText returns. Clearing the text is a change too and passes on an
// empty string.
TEST(InputField, SettingTheTextFromCodeRaisesValueChangedUnlessAskedNotTo) {
    FieldScene s;
    s.field->SetText("Lunes");
    EXPECT_EQ(s.changes, (std::vector<std::string>{"Lunes"}));
    s.field->SetText("Lunes");
    EXPECT_EQ(s.changes.size(), 1u) << "the same text is no change";
    s.field->SetText("");
    EXPECT_EQ(s.changes, (std::vector<std::string>{"Lunes", ""}));
    EXPECT_TRUE(s.placeholder->IsEnabled());
    s.field->SetTextWithoutNotify("Martes");
    EXPECT_EQ(s.changes.size(), 2u);
    EXPECT_EQ(s.label->text, "Martes");
    EXPECT_TRUE(s.ends.empty()) << "code does not end an edit";
}

TEST(InputField, CutAndPasteGoThroughTheClipboard) {
    FieldScene s;
    s.Focus();
    s.Type("hola mundo");
    s.Chord("a");
    EXPECT_EQ(s.field->SelectedText(), "hola mundo");
    s.Chord("x");
    EXPECT_EQ(s.field->text(), "");
    EXPECT_EQ(Input::GetClipboardText(), "hola mundo");
    // After the cut nothing is selected, so the first paste restores the text and the second is
    // added behind it instead of replacing it.
    s.Chord("v");
    s.Chord("v");
    EXPECT_EQ(s.field->text(), "hola mundohola mundo");
}

// Typing goes in at the caret with the content rules read from the whole text, at a cost of the
// text's length plus the paste's (a long paste once froze the field).
TEST(InputField, ALongPasteGoesInWholeAtTheCaretUnderTheRules) {
    FieldScene s(InputField::ContentType::EmailAddress);
    s.Focus();
    s.Type("@uni.es");
    s.Key("home");
    std::string paste;
    // 100000 is one more than a multiple of three, so the repeated "ab." ends on "a" and the first
    // dot pasted after it does not follow another dot.
    for (int i = 0; i < 100000; ++i) paste += "ab."[i % 3];
    // The first dot goes in before the "@" after the caret; the second would double it and a
    // second "@" is refused.
    Input::SetClipboardText(paste + "..@x");
    s.Chord("v");
    EXPECT_EQ(s.field->text(), paste + ".x@uni.es");
    // The 100000 repeated characters plus "." and "x" put the caret at 100002, just before
    // "@uni.es".
    EXPECT_EQ(s.field->caretPosition(), 100002);
}

TEST(InputField, ShiftAndArrowsSelectAndTypingReplacesTheSelection) {
    FieldScene s;
    s.Focus();
    s.Type("gato");
    // Shift has to stay down across both arrow presses, so the keys are queued here directly and
    // not through Key. The caret goes from 4 to 2, which selects "to"; typing "llo" in its place
    // turns "gato" into "gallo".
    InputSimulator sim;
    sim.KeyDown("shift");
    sim.KeyPress("left");
    s.h.Step(2);
    sim.KeyPress("left");
    s.h.Step(2);
    sim.KeyUp("shift");
    s.h.Step();
    EXPECT_EQ(s.field->SelectedText(), "to");
    s.Type("llo");
    EXPECT_EQ(s.field->text(), "gallo");
}

// readOnly holds back the user's typing and deleting; SetText from code still works.
TEST(InputField, AReadOnlyFieldTakesFocusButNoTyping) {
    FieldScene s;
    s.field->SetText("fijo");
    s.field->readOnly = true;
    s.Focus();
    EXPECT_TRUE(s.field->isFocused());
    s.Type("x");
    s.Key("backspace");
    EXPECT_EQ(s.field->text(), "fijo");
    s.field->SetText("otro");
    EXPECT_EQ(s.field->text(), "otro");
}

// Both ways of getting the focus are tried, the tap and the call from code.
TEST(InputField, ANonInteractableFieldCannotBeFocused) {
    FieldScene s;
    s.field->interactable = false;
    s.Focus();
    EXPECT_FALSE(s.field->isFocused());
    s.field->ActivateInputField();
    EXPECT_FALSE(s.field->isFocused());
}

// y = 1060 is the middle of the field, 1000 + 120 / 2. A tap past the last letter gives the end of
// the text, which is 5 for "¡hola".
TEST(InputField, ATapPutsTheCaretWhereItLands) {
    FieldScene s;
    s.field->SetText("hola");
    s.Focus();
    Pointer(s.h).Tap({102, 1060});  // the field's left edge: before the first letter
    EXPECT_EQ(s.field->caretPosition(), 0);
    s.Type("¡");
    EXPECT_EQ(s.field->text(), "¡hola");
    Pointer(s.h).Tap({890, 1060});  // far right of the text: after the last letter
    EXPECT_EQ(s.field->caretPosition(), 5);
}

TEST(InputField, TheCaretStaysInsideASingleLineFieldWhileTypingAndMoving) {
    struct Case {
        InputField::ContentType type;
        const char* typed;
    };
    const Case cases[] = {
        {InputField::ContentType::EmailAddress, "valentina.rodriguez.gomez.de.la.torre@halden.edu.co"},
        {InputField::ContentType::Password, "una-clave-larga-que-nadie-adivina-jamas-2024-bis"},  // scrolls over its mask
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        FieldScene s(c.type);
        s.Focus();
        const std::u32string typed = utf8::Decode(c.typed);
        // One character is typed per frame, so the caret is checked after each scroll and not just
        // once at the end.
        for (char32_t ch : typed) {
            s.Type(utf8::Encode(ch));
            ASSERT_GE(s.CaretScreenX(), FieldScene::kLeft) << "after " << s.field->text();
            ASSERT_LE(s.CaretScreenX(), FieldScene::kRight) << "after " << s.field->text();
        }
        EXPECT_EQ(s.field->text(), c.typed);
        // Guards the test itself: a text no wider than the field would need no scrolling and the
        // checks around it would show nothing. The bound is 1.1 × 800 = 880 units.
        ASSERT_GT(s.label->preferredWidth(), 1.1f * (FieldScene::kRight - FieldScene::kLeft)) << "the text is wider than the field";
        EXPECT_GT(s.field->horizontalScroll(), 0);
        EXPECT_NEAR(s.CaretScreenX(), FieldScene::kRight, 1) << "typing at the end shows the end";

        s.Key("home");
        EXPECT_EQ(s.field->horizontalScroll(), 0);
        EXPECT_NEAR(s.CaretScreenX(), FieldScene::kLeft, 1) << "home shows the start";
        s.Key("end");
        EXPECT_NEAR(s.CaretScreenX(), FieldScene::kRight, 1);

        // Back to the start a character at a time: the text scrolls back under the caret.
        for (size_t i = 0; i < typed.size(); ++i) {
            s.Key("left");
            ASSERT_GE(s.CaretScreenX(), FieldScene::kLeft) << "caret at " << s.field->caretPosition();
            ASSERT_LE(s.CaretScreenX(), FieldScene::kRight) << "caret at " << s.field->caretPosition();
        }
        EXPECT_EQ(s.field->caretPosition(), 0);
        EXPECT_EQ(s.field->horizontalScroll(), 0);

        // Moving to the end scrolls the text again; without it the scroll would be 0 before enter
        // and the next check would prove nothing.
        s.Key("end");
        s.Key("enter");
        EXPECT_EQ(s.field->horizontalScroll(), 0) << "a field not being edited shows the start of its text";
    }
}

TEST(InputField, ATapPutsTheCaretAtTheTappedLetterOfAScrolledText) {
    FieldScene s(InputField::ContentType::EmailAddress);
    s.field->SetText("valentina.rodriguez.gomez.de.la.torre@halden.edu.co");
    s.h.Step();
    // A tap picks the nearest boundary between two characters, so the caret can be up to half the
    // widest character away; the 0.5 is slack.
    const float tolerance = WidestCharacter(*s.label) / 2 + 0.5f;

    // Unfocused, the start shows; the tap lands where the student saw the letter.
    Pointer(s.h).Tap({500, 1060});
    ASSERT_TRUE(s.field->isFocused());
    EXPECT_EQ(s.field->horizontalScroll(), 0) << "focusing by a tap does not scroll the text from under the finger";
    EXPECT_NEAR(s.CaretScreenX(), 500, tolerance);
    const int atStart = s.field->caretPosition();

    // With the text scrolled, the same point on the screen lies over a later letter. The second
    // tap must therefore give a higher caret position while the scroll stays as it was.
    s.Key("end");
    const float scroll = s.field->horizontalScroll();
    ASSERT_GT(scroll, 0);
    Pointer(s.h).Tap({500, 1060});
    EXPECT_EQ(s.field->horizontalScroll(), scroll);
    EXPECT_NEAR(s.CaretScreenX(), 500, tolerance);
    EXPECT_GT(s.field->caretPosition(), atStart) << "the tap counts the letters scrolled out of view";

    // The caret moves right by the width of the new letter, hence the extra character in the
    // tolerance.
    s.Type("X");
    EXPECT_NEAR(s.CaretScreenX(), 500, tolerance + WidestCharacter(*s.label)) << "the caret follows the typing in place";
}

TEST(InputField, ALongTextIsDrawnOnlyInsideTheLabelsRectangle) {
    rendertest::Scene s;
    InputField* field = nullptr;
    // The text area is the field less 10 units on each side: 20 + 10 = 30 across, 160 - 20 = 140
    // wide.
    const engine::Rect fieldRect{20, 100, 160, 60}, textRect{30, 110, 140, 40};
    s.Build([&](Object* canvas) {
        Object* o = rendertest::Rect("Field", canvas, fieldRect.x, fieldRect.y, fieldRect.width, fieldRect.height);
        Text* label = rendertest::Rect("Text", o, 10, 10, textRect.width, textRect.height)->AddComponent<Text>();
        label->fontSize = 24;
        label->alignment = TextAnchor::MiddleLeft;
        label->color = Color::White();
        field = o->AddComponent<InputField>();
        field->textComponent = Ref<Text>(label);
        field->caretColor = Color::White();
        field->caretBlinkRate = 0;  // the caret always shows
    });
    field->SetText("valentina.rodriguez.gomez@halden.edu.co");
    s.Frame();
    // Lit pixels inside and outside a rectangle, and in its right-hand fifth.
    struct Census {
        int inside = 0, outside = 0, rightEnd = 0;
    };
    auto count = [&](engine::Rect area) {
        auto frame = s.Target().ReadPixels();
        Census c;
        for (int y = 0; y < frame.Value()->height(); ++y)
            for (int x = 0; x < frame.Value()->width(); ++x) {
                engine::Color32 p = frame.Value()->GetPixel32(x, y);
                if (p.r < 40 && p.g < 40 && p.b < 40) continue;
                // The pixel's centre is tested, so a pixel belongs to one side of an edge: with
                // the edge at x = 30, pixel 29 (29.5) is outside and pixel 30 (30.5) inside.
                const Vector2 at{x + 0.5f, y + 0.5f};
                (area.Contains(at) ? c.inside : c.outside)++;
                // For the text area this is the strip from 170 - 28 = 142 to 170.
                if (area.Contains(at) && at.x > area.xMax() - area.width / 5) c.rightEnd++;
            }
        return c;
    };
    Census shown = count(textRect);
    EXPECT_GT(shown.inside, 200);
    EXPECT_GT(shown.rightEnd, 20) << "the text runs to the area's right edge";
    EXPECT_EQ(shown.outside, 0) << "no glyph outside the text area";

    field->ActivateInputField();  // the caret at the end: scrolled to show the end
    s.Frame();
    ASSERT_GT(field->horizontalScroll(), 0);
    // A caret at the right edge reaches past the text area by half its width, so the scrolled
    // frame is held against the whole field first, then against the text area widened by that
    // half.
    Census editing = count(fieldRect);
    EXPECT_GT(editing.inside, 200);
    EXPECT_EQ(editing.outside, 0) << "nothing outside the field while scrolled";
    EXPECT_EQ(count({textRect.x, textRect.y, textRect.width + field->caretWidth / 2, textRect.height}).outside, 0)
        << "beside the text area only the caret's half at the right edge";

    field->SelectAll();  // a band under the whole text, most of it scrolled out of view
    s.Frame();
    Census selected = count(textRect);
    // The text area covers 140 × 40 = 5600 pixels, so this asks for more than half of it to be
    // lit.
    EXPECT_GT(selected.inside, int(textRect.width * 20)) << "the band shows";
    EXPECT_EQ(selected.outside, 0) << "the band is cut to the text area";
}
