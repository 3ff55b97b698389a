#include "UiTestSupport.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

using namespace engine;
using engine::testing::Harness;
using uitest::Pointer;

namespace {
struct FieldScene {
    // Before the harness: a focused field ends its edit while the harness shuts the scene down.
    std::vector<std::string> changes, ends;
    Harness h;
    InputField* field = nullptr;
    Text* label = nullptr;
    Text* placeholder = nullptr;

    explicit FieldScene(InputField::ContentType type = InputField::ContentType::Standard, int limit = 0,
                        InputField::LineType lines = InputField::LineType::SingleLine) {
        h.Load([&](Scene&) {
            Object* canvas = uitest::MakeCanvas();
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
            field->onValueChanged.AddListener([this](std::string s) { changes.push_back(s); });
            field->onEndEdit.AddListener([this](std::string s) { ends.push_back(s); });
        });
        h.Step();
    }
    void Focus() { Pointer(h).Tap(field->GetObject()); }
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
    void Chord(std::string_view k) {
        InputSimulator sim;
        sim.KeyDown("ctrl");
        sim.KeyPress(k);
        sim.KeyUp("ctrl");
        h.Step(3);
    }
};
} // namespace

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
    s.field->ForceLabelUpdate();
    EXPECT_EQ(s.label->text, "sécret0") << "shown plainly at once";
}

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

TEST(InputField, ContentTypesLetInOnlyTheirCharacters) {
    struct Case {
        InputField::ContentType type;
        const char* typed;
        const char* kept;
    };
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
        FieldScene s(c.type);
        s.Focus();
        s.Type(c.typed);
        EXPECT_EQ(s.field->text(), c.kept) << c.typed;
    }
}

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

TEST(InputField, LosingFocusEndsTheEdit) {
    FieldScene s;
    s.Focus();
    s.Type("nota");
    EXPECT_TRUE(s.ends.empty());
    Pointer(s.h).Tap({540, 300});
    EXPECT_FALSE(s.field->isFocused());
    EXPECT_EQ(s.ends, (std::vector<std::string>{"nota"}));
    s.Focus();
    s.field->GetObject()->SetActive(false);
    EXPECT_EQ(s.ends, (std::vector<std::string>{"nota", "nota"})) << "hiding the field ends the edit too";
}

TEST(InputField, EnterStartsANewLineInAMultiLineField) {
    FieldScene s(InputField::ContentType::Standard, 0, InputField::LineType::MultiLineNewline);
    s.Focus();
    s.Type("uno");
    s.Key("enter");
    s.Type("dos");
    EXPECT_EQ(s.field->text(), "uno\ndos");
    EXPECT_TRUE(s.field->isFocused());
    EXPECT_TRUE(s.ends.empty());
}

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
    s.Chord("v");
    s.Chord("v");
    EXPECT_EQ(s.field->text(), "hola mundohola mundo");
}

TEST(InputField, ShiftAndArrowsSelectAndTypingReplacesTheSelection) {
    FieldScene s;
    s.Focus();
    s.Type("gato");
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

TEST(InputField, ANonInteractableFieldCannotBeFocused) {
    FieldScene s;
    s.field->interactable = false;
    s.Focus();
    EXPECT_FALSE(s.field->isFocused());
    s.field->ActivateInputField();
    EXPECT_FALSE(s.field->isFocused());
}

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
