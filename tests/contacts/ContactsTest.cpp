// The support contacts against the real settings store: the stored record, the number rules
// and their 3-second messages, the chat link's form, the contact buttons' visibility and the
// unreadable stored text kept aside.

#include "contacts/ButtonSendMessageWhatsApp.h"
#include "contacts/NumbersHandler.h"
#include "contacts/NumbersPhones.h"
#include "core/DataSaver.h"
#include "platform/system/Config.h"
#include "tests/core/LocalDataFixture.h"

#include <gtest/gtest.h>

namespace halden {
namespace {

using namespace engine;

// Each test here calls BuildScene itself, because the contact screen reads the stored record as it
// starts. A test that needs a stored record writes it through Store() first and builds the scene
// afterwards.
class Contacts : public testing::LocalDataFixture {
protected:
    // Builds a canvas that carries the sender, with a visible panel of three contact buttons and
    // an error text, and beside the panel the number form with its four input fields. The sender
    // sits on the canvas and not on the panel, so hiding the panel leaves the sender running.
    void BuildScene() {
        harness.Load([this](Scene&) {
            Object* canvas = Object::CreateUI("Canvas");
            Object* panel = Object::CreateUI("Contacts", canvas);
            sender = canvas->AddComponent<ButtonSendMessageWhatsApp>();
            sender->panelContacts = Ref<Object>(panel);
            for (int i = 0; i < 3; ++i)
                sender->buttonContacts[i] = Ref<Button>(Object::CreateUI("Contact" + std::to_string(i + 1), panel)->AddComponent<Button>());
            sender->textError = Ref<Text>(Object::CreateUI("Error", canvas)->AddComponent<Text>());

            Object* formObject = Object::CreateUI("Form", canvas);
            form = formObject->AddComponent<NumbersHandler>();
            InputField* fields[4];
            for (int i = 0; i < 4; ++i) {
                fields[i] = Object::CreateUI("Field" + std::to_string(i), formObject)->AddComponent<InputField>();
                fields[i]->textComponent = Ref<Text>(Object::CreateUI("Text", fields[i]->GetObject())->AddComponent<Text>());
            }
            // The field without a digit is the first number. textFieldNum1 therefore fills entry 1
            // of the stored array, the second one, and textFieldNum2 fills entry 2.
            form->textFieldMessage = Ref<InputField>(fields[0]);
            form->textFieldNum = Ref<InputField>(fields[1]);
            form->textFieldNum1 = Ref<InputField>(fields[2]);
            form->textFieldNum2 = Ref<InputField>(fields[3]);
            // The form starts hidden because showing it is what loads the record into the fields
            // and starts the listening. Tests activate it when they want that to happen.
            formObject->SetActive(false);
        });
        harness.Step(2);
    }
    std::string ErrorText() { return sender->textError.Get()->text; }
    // The fallback text tells a record that was never written from one stored as an empty text.
    std::string Stored() { return Store().GetString(DataSaver::Numbers, "<none>"); }

    // Both pointers are null until BuildScene runs. The scene owns the components, so nothing here
    // deletes them.
    ButtonSendMessageWhatsApp* sender = nullptr;
    NumbersHandler* form = nullptr;
};

// The number gets 57 in front, so 3001234567 becomes 573001234567. The message is encoded byte by
// byte: ú is two bytes in UTF-8 and gives %C3%BA, a space gives %20, and a typed plus gives %2B so
// that it can't be read as a space. An empty message still leaves the text parameter in place.
TEST(ChatAddress, HasTheLinkFormWithTheWholeMessagePercentEncoded) {
    struct Case {
        std::string number, message, expected;
    } cases[] = {
        {"3001234567", "necesito hablar contigo", "https://api.whatsapp.com/send?phone=573001234567&text=necesito%20hablar%20contigo"},
        {"3001234567", "tú & yo #1?+", "https://api.whatsapp.com/send?phone=573001234567&text=t%C3%BA%20%26%20yo%20%231%3F%2B"},
        {"3001234567", "", "https://api.whatsapp.com/send?phone=573001234567&text="},
        {"3001234567", "hola", "https://api.whatsapp.com/send?phone=573001234567&text=hola"},
    };
    for (const auto& c : cases) EXPECT_EQ(ButtonSendMessageWhatsApp::ChatAddress(c.number, c.message), c.expected) << c.message;

    // The base of the link comes from the configuration when the key is set. This value ends in a
    // slash, and the expected address has just one slash before "send".
    platform::Config::Instance().Set("links.whatsapp", "https://wa.example.org/");
    EXPECT_EQ(ButtonSendMessageWhatsApp::ChatAddress("3001234567", "a b"), "https://wa.example.org/send?phone=573001234567&text=a%20b");
    // The configuration is one shared instance, so the key has to go again or later tests would
    // get this base. The check above is an EXPECT, which lets this line run even after a mismatch.
    platform::Config::Instance().Unset("links.whatsapp");
}

// CheckInputsNumberSize returns true when the number can't be used. An empty text and one shorter
// than 10 characters have messages of their own. "+57 300 12" has exactly 10 characters, blanks
// and plus sign included, and passes.
TEST_F(Contacts, ANumberThatIsEmptyOrShortShowsWhyForThreeSeconds) {
    BuildScene();
    struct Case {
        std::string number;
        bool unusable;
        std::string message;
    } cases[] = {
        {"", true, "No hay números inscritos"},
        {"1", true, "Al número le faltan cifras"},
        {"300123456", true, "Al número le faltan cifras"},  // 9 characters
        {"3001234567", false, ""},
        {"+57 300 12", false, ""},  // only the length counts
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sender->CheckInputsNumberSize(c.number), c.unusable) << c.number;
        EXPECT_EQ(ErrorText(), c.message) << c.number;
        // The two runs add up to 3.1 seconds, one check on each side of the 3-second mark. They
        // also leave the error text empty before the next case starts.
        harness.RunFor(2.9f);
        EXPECT_EQ(ErrorText(), c.message) << "still shown before 3 seconds";
        harness.RunFor(0.2f);
        EXPECT_EQ(ErrorText(), "") << "cleared after 3 seconds";
    }
}

// An entirely empty record is a case of its own. With at least one number filled, the buttons of
// the empty entries are hidden, but here all three stay visible and a press explains why nothing
// opens.
TEST_F(Contacts, ANewInstallHasNoRecordAndEveryContactButtonSaysSo) {
    BuildScene();
    EXPECT_FALSE(DataSaver::HasNumbersSaved());
    for (int i = 0; i < 3; ++i) {
        sender->buttonContacts[i].Get()->Press();
        EXPECT_EQ(ErrorText(), "No hay números inscritos") << i;
        EXPECT_TRUE(sender->buttonContacts[i].Get()->GetObject()->ActiveSelf()) << "all empty: the buttons stay as they are";
    }
}

// While the form is shown, a change in a field rewrites the whole record. The array keeps its
// three places, so clearing a number leaves "" at its index and doesn't move the others.
TEST_F(Contacts, TheFormStoresTheRecordOnEveryKeystrokeAndKeepsAClearedNumberEmpty) {
    BuildScene();
    form->GetObject()->SetActive(true);
    form->textFieldNum1.Get()->SetText("3");
    EXPECT_EQ(Stored(), R"({"textMessage":"","numbers":["","3",""]})");
    form->textFieldNum1.Get()->SetText("31");
    form->textFieldMessage.Get()->SetText("Hola");
    EXPECT_EQ(Stored(), R"({"textMessage":"Hola","numbers":["","31",""]})");
    form->textFieldNum1.Get()->SetText("");
    form->GetObject()->SetActive(false);
    EXPECT_EQ(Stored(), R"({"textMessage":"Hola","numbers":["","",""]})");
    form->textFieldNum1.Get()->SetText("999");  // hidden: no longer listening
    EXPECT_EQ(Stored(), R"({"textMessage":"Hola","numbers":["","",""]})");

    // The record is replaced while the form is hidden, so the texts checked below can only come
    // from reading the store again when the form is shown. The array has a single entry on
    // purpose, as a shorter list is valid.
    Store().SetString(DataSaver::Numbers, R"({"textMessage":"Escríbeme","numbers":["3001234567"]})");
    form->GetObject()->SetActive(true);
    EXPECT_EQ(form->textFieldMessage.Get()->text(), "Escríbeme");
    EXPECT_EQ(form->textFieldNum.Get()->text(), "3001234567");
    EXPECT_EQ(form->textFieldNum2.Get()->text(), "") << "an absent entry shows as empty";
}

// The record is stored before the scene is built because the buttons are set from it at start.
// Entry 1 is empty, so just the middle button is hidden. The panel starts visible, and each
// AlternatePanelContacts call flips it.
TEST_F(Contacts, ContactButtonsShowForTheFilledNumbersOnly) {
    Store().SetString(DataSaver::Numbers, R"({"textMessage":"","numbers":["3001234567","","3109876543"]})");
    BuildScene();
    EXPECT_TRUE(sender->buttonContacts[0].Get()->GetObject()->ActiveSelf());
    EXPECT_FALSE(sender->buttonContacts[1].Get()->GetObject()->ActiveSelf());
    EXPECT_TRUE(sender->buttonContacts[2].Get()->GetObject()->ActiveSelf());
    sender->AlternatePanelContacts();
    EXPECT_FALSE(sender->panelContacts.Get()->ActiveSelf());
    sender->AlternatePanelContacts();
    EXPECT_TRUE(sender->panelContacts.Get()->ActiveSelf());
}

TEST(NumbersPhones, EmptyChecksAndTheMessageCheck) {
    NumbersPhones record;
    bool allEmpty = false;
    // The map gives, for each index, whether that number is empty. The flag is written on both
    // outcomes: it goes from false to true here and back to false once entry 1 is filled.
    auto empty = record.CheckEmptyNumber(allEmpty);
    EXPECT_TRUE(allEmpty);
    EXPECT_EQ(empty, (std::map<int, bool>{{0, true}, {1, true}, {2, true}}));
    record.numbers[1] = "3001234567";
    empty = record.CheckEmptyNumber(allEmpty);
    EXPECT_FALSE(allEmpty);
    EXPECT_FALSE(empty[1]);
    int ran = 0;
    // The overload with two callbacks runs the second one and returns false when a number is
    // present.
    EXPECT_FALSE(record.CheckEmptyNumber([&] { ran = 1; }, [&] { ran = 2; }));
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(NumbersPhones::CheckAllEmpty({}));
    // This test has no fixture, so it brings its own engine for the Text component that receives
    // the message.
    engine::testing::Harness harness;
    Text* error = nullptr;
    harness.Load([&](Scene&) { error = Object::CreateUI("Error")->AddComponent<Text>(); });
    EXPECT_TRUE(record.CheckEmptyMessage(error));
    EXPECT_EQ(error->text, "El mensaje esta vacio");
    record.textMessage = "Hola";
    EXPECT_FALSE(record.CheckEmptyMessage(error));
}

// Text that is valid JSON still counts as unreadable when its shape is wrong: an array at the
// root, numbers given as one string, more than three numbers, or a message that isn't text. The
// damaged text is copied to a second key as the scene starts, so the form can then write a new
// record under the main key without losing it.
TEST_F(Contacts, AnUnreadableStoredRecordIsKeptAsideAndNeverOverwritten) {
    for (const char* unreadable : {"{\"textMessage\":", "[]", R"({"numbers":"3001234567"})", R"({"numbers":["1","2","3","4"]})", R"({"textMessage":7})"}) {
        EXPECT_FALSE(NumbersPhones::Parse(unreadable)) << unreadable;
    }
    const std::string damaged = R"({"textMessage":"Hola","numbers":["30012)";
    Store().SetString(DataSaver::Numbers, damaged);
    BuildScene();
    EXPECT_TRUE(harness.Log().Contains("Los contactos guardados no se pueden leer"));
    EXPECT_EQ(Store().GetString(DataSaver::NumbersUnreadable, ""), damaged);
    sender->buttonContacts[0].Get()->Press();
    EXPECT_EQ(ErrorText(), "No hay números inscritos") << "the screen starts empty";
    form->GetObject()->SetActive(true);
    form->textFieldNum.Get()->SetText("3001234567");
    EXPECT_EQ(Stored(), R"({"textMessage":"","numbers":["3001234567","",""]})");
    EXPECT_EQ(Store().GetString(DataSaver::NumbersUnreadable, ""), damaged);
}

} // namespace
} // namespace halden
