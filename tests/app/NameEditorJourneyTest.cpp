// A signed-in student changes the name the app calls them by, from the start-up screen's
// "Cambiar mi nombre", and sees the new name there and in the menu; long names stay in their
// places.

#include "app/Theme.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "tests/journey/Journey.h"

#include <gtest/gtest.h>

using namespace halden;
using journey::Find;
using journey::Shown;
using journey::TextOf;

namespace {

// Each test starts in the open name editor of a student called Lucía, with the start-up screen
// behind it.
class NameEditorJourney : public journey::Device {
protected:
    void SetUp() override {
        Device::SetUp();
        SignUpEarlier("Lucía");
        StartApp(scenes::Start);
        // The card with the rename button belongs to a signed-in student, so the tap has to wait
        // for the sign-in.
        ASSERT_NO_FATAL_FAILURE(WaitForTheSignIn());
        Tap("Canvas/PanelLogged/Card/Rename");
        ASSERT_TRUE(Shown("Canvas/NameEditor"));
        field = Find<engine::InputField>("Canvas/NameEditor/Card/NameField");
        save = Find<engine::Button>("Canvas/NameEditor/Card/Save");
        ASSERT_TRUE(field && save);
    }

    // Both belong to the start-up scene, so they are for use before EnterTheMenu, not after it.
    engine::InputField* field = nullptr;
    engine::Button* save = nullptr;
};

} // namespace

TEST_F(NameEditorJourney, ASavedNameShowsOnTheStartScreenAndInTheMenuGreeting) {
    EXPECT_EQ(field->text(), "Lucía") << "the editor opens on the name in use";
    EXPECT_NE(field->GetComponent<engine::Image>()->color, Find<engine::Image>("Canvas/NameEditor/Card")->color)
        << "the field stands out from its card";
    Retype("Canvas/NameEditor/Card/NameField", "Lu");
    Tap("Canvas/NameEditor/Card/Save");
    ASSERT_TRUE(StepUntil([] { return !Shown("Canvas/NameEditor"); })) << "the editor closes once the name is saved";
    EXPECT_EQ(TextOf("Canvas/PanelLogged/Card/UserName"), "Lu");
    EnterTheMenu();
    EXPECT_EQ(TextOf("Canvas/Home/Greeting"), "Hola, Lu");
}

TEST_F(NameEditorJourney, ANameOfBlanksCannotBeSaved) {
    struct Case {
        const char* typed;
        bool saveable;
    };
    // Blanks around a name do not matter as long as something else is left, and the name already
    // in use can be saved too. The refused cases come first, so the button must also come back to
    // life after being disabled.
    for (const Case& c : {Case{"", false}, Case{"   ", false}, Case{" Lu ", true}, Case{"Lucía", true}}) {
        Retype("Canvas/NameEditor/Card/NameField", c.typed);
        EXPECT_EQ(save->IsInteractable(), c.saveable) << "'" << c.typed << "'";
    }
}

TEST_F(NameEditorJourney, AnEditThatWasCancelledIsGoneWhenTheEditorOpensAgain) {
    Retype("Canvas/NameEditor/Card/NameField", "Otro nombre");
    Tap("Canvas/NameEditor/Card/Cancel");
    EXPECT_EQ(TextOf("Canvas/PanelLogged/Card/UserName"), "Lucía");
    Tap("Canvas/PanelLogged/Card/Rename");
    // The same field object is read again, so opening the editor must replace the text left in it
    // by the cancelled edit.
    EXPECT_EQ(field->text(), "Lucía");
}

TEST_F(NameEditorJourney, ALongNameShrinksToStayInItsPlaceOnTheStartScreenAndInTheMenu) {
    // These 40 characters take 42 bytes in UTF-8, as í and Á need two each. The greeting check
    // below expects the whole name, so a limit counted in bytes would fail it.
    const std::string longName = "María Fernanda de los Ángeles Restrepo G";  // the field's 40 characters
    Retype("Canvas/NameEditor/Card/NameField", longName);
    Tap("Canvas/NameEditor/Card/Save");
    ASSERT_TRUE(StepUntil([] { return !Shown("Canvas/NameEditor"); }));

    // A text that fits its box is laid out in lines no taller, together, than the box.
    auto fits = [](const char* path, int fullSize) {
        // The size must have dropped below the full one but not below the text's own minimum. The
        // height is then lines times size: two lines at size 30, say, need a box at least 60 high.
        auto* t = Find<engine::Text>(path);
        ASSERT_NE(t, nullptr);
        EXPECT_LT(t->cachedFontSize(), fullSize) << path << " keeps its full size";
        EXPECT_GE(t->cachedFontSize(), t->resizeTextMinSize) << path;
        EXPECT_LE(t->LineCount() * t->cachedFontSize(), t->GetRectTransform()->rect().height) << path << " spills over";
    };
    // Checked before entering the menu, because this card is part of the start-up scene.
    fits("Canvas/PanelLogged/Card/UserName", theme::fontTitle);
    EnterTheMenu();
    EXPECT_EQ(TextOf("Canvas/Home/Greeting"), "Hola, " + longName);
    fits("Canvas/Home/Greeting", theme::fontTitle);
}
