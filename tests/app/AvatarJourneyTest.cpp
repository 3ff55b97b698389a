// The avatar, tapped through as a student does it: from the menu's activities into the avatar
// screen, dressed and coloured, saved; after a restart the signed-in card shows it, the avatar
// screen opens on it, and an accessory tapped again comes off for good.

#include "tests/journey/Journey.h"

#include "avatar/AvatarColor.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace journey {
namespace {

// Dresses an avatar by taps and follows it through three places: the parts on screen, the record
// in the cloud, and the screens of a restarted app. The helpers read a part's picture and colour
// from its Image, and the stored record from the database, so the screen and the saved data are
// checked separately. The order of the test matters: what it saves first is what the restarted app
// must load, and the accessory it then removes is one it had saved.
class AvatarJourney : public Device {
protected:
    // The picture an avatar part shows ("" when hidden).
    std::string PartPicture(const std::string& path) {
        // Only shown objects are found by name, so a hidden part gives "", as does a part without
        // an Image or a sprite. This lets the tests poll for a picture without failing while it is
        // still loading.
        Object* o = Object::FindByName(path);
        auto* image = o ? o->GetComponent<engine::Image>() : nullptr;
        return image && image->sprite ? image->spriteName() : std::string();
    }
    std::string PartColor(const std::string& path) {
        Object* o = Object::FindByName(path);
        auto* image = o ? o->GetComponent<engine::Image>() : nullptr;
        return image ? halden::AvatarColor::ToText(image->color) : std::string();
    }
    // Reads the cloud anew on each call, so a value taken before a save does not show what the
    // save wrote.
    nlohmann::json Stored(const halden::UserPtr& u) { return CloudValue("game_users/" + u->userId + "/AvatarSettings"); }
};

TEST_F(AvatarJourney, DressedSavedAndSeenOnTheSignedInCardAfterARestart) {
    halden::UserPtr user = SignUpEarlier("Lucía");
    StartApp();
    ASSERT_NO_FATAL_FAILURE(EnterTheMenu());
    ASSERT_NO_FATAL_FAILURE(OpenActivity("Avatar"));
    ASSERT_TRUE(WaitForScene(halden::scenes::Avatar));
    ASSERT_TRUE(WaitUntilShown("Canvas/Page Face/List/Viewport/Content/face_wink"));
    app->Step(20);

    Tap("Canvas/Page Face/List/Viewport/Content/face_wink");
    Tap("Canvas/Page Face/Skin/Skin 6");
    Tap("Canvas/Tabs 1/Hair");
    Tap("Canvas/Page Hair/List/Viewport/Content/hair_curly");
    Tap("Canvas/Page Hair/HairColors/Hair 4");
    Tap("Canvas/Tabs 1/Eyes");
    // The colour swatches belong to the worn accessory: they appear only after glasses are chosen,
    // so the order of these taps matters.
    EXPECT_FALSE(Shown("Canvas/AccessoryColors")) << "no glasses yet, no colours";
    Tap("Canvas/Page Eyes/List/Viewport/Content/eyes_round");
    ASSERT_TRUE(Shown("Canvas/AccessoryColors/Swatches/Swatch 6"));
    Tap("Canvas/AccessoryColors/Swatches/Swatch 6");
    Tap("Canvas/Tabs 2/Background");
    Tap("Canvas/Page Background/List/Viewport/Content/bg_night");
    app->Step(2);
    EXPECT_TRUE(Shown("Canvas/Page Background/List/Viewport/Content/bg_night/Check")) << "the list marks what is worn";
    EXPECT_EQ(PartPicture("Canvas/Avatar/AccesoryEyes"), "avatar/eyes_round");
    EXPECT_EQ(PartColor("Canvas/Avatar/AccesoryEyes"), "#6C5CE7");

    Tap("Canvas/Actions/Save");
    // Saving takes several frames; the record is read only after the message confirms it.
    ASSERT_TRUE(WaitForText("Canvas/SaveState", "¡Listo! Tu avatar quedó guardado."));
    nlohmann::json stored = Stored(user);
    EXPECT_EQ(stored["FaceSprite"], "avatar/face_wink");
    EXPECT_EQ(stored["SkinColor"], "#A0673F");
    EXPECT_EQ(stored["HairSprite"], "avatar/hair_curly");
    EXPECT_EQ(stored["HairColor"], "#B5652F");
    EXPECT_EQ(stored["AcessesoryEyesSprite"], "avatar/eyes_round");
    EXPECT_EQ(stored["AcessesoryEyesColor"], "#6C5CE7");
    EXPECT_EQ(stored["BackgroundSprite"], "avatar/bg_night");
    // The whole avatar is written, not just the seven values checked above: 17 keys, including
    // those for parts left alone.
    EXPECT_EQ(stored.size(), 17u);

    // The app closed and opened again: the signed-in card loads the avatar from the cloud.
    ASSERT_NO_FATAL_FAILURE(Restart());
    ASSERT_NO_FATAL_FAILURE(WaitForTheSignIn());
    // The card is shown before its avatar arrives, so the hair is polled first; the other parts
    // are then read at once, as they must arrive together with it.
    ASSERT_TRUE(StepUntil([&] { return PartPicture("Canvas/PanelLogged/Card/Avatar/Hair") == "avatar/hair_curly"; }));
    EXPECT_EQ(PartPicture("Canvas/PanelLogged/Card/Avatar/Face"), "avatar/face_wink");
    EXPECT_EQ(PartColor("Canvas/PanelLogged/Card/Avatar/Head"), "#A0673F");
    EXPECT_EQ(PartColor("Canvas/PanelLogged/Card/Avatar/Hair"), "#B5652F");
    EXPECT_EQ(PartPicture("Canvas/PanelLogged/Card/Avatar/AccesoryEyes"), "avatar/eyes_round");
    EXPECT_EQ(PartPicture("Canvas/PanelLogged/Card/Avatar/Background"), "avatar/bg_night");

    // The avatar screen opens on it; the glasses tapped again come off, and stay off.
    Tap("Canvas/PanelLogged/Card/Enter");
    ASSERT_NO_FATAL_FAILURE(PastTheMenuCovers());
    ASSERT_NO_FATAL_FAILURE(OpenActivity("Avatar"));
    ASSERT_TRUE(WaitForScene(halden::scenes::Avatar));
    // Wait for the saved glasses before touching anything, or the tap below could put them on
    // instead of taking them off.
    ASSERT_TRUE(StepUntil([&] { return PartPicture("Canvas/Avatar/AccesoryEyes") == "avatar/eyes_round"; }));
    app->Step(20);
    Tap("Canvas/Tabs 1/Eyes");
    EXPECT_TRUE(Shown("Canvas/Page Eyes/List/Viewport/Content/eyes_round/Check"));
    Tap("Canvas/Page Eyes/List/Viewport/Content/eyes_round");
    EXPECT_FALSE(Shown("Canvas/Avatar/AccesoryEyes"));
    app->Step(2);
    EXPECT_FALSE(Shown("Canvas/Page Eyes/List/Viewport/Content/eyes_round/Check"));
    Tap("Canvas/Actions/Save");
    ASSERT_TRUE(WaitForText("Canvas/SaveState", "¡Listo! Tu avatar quedó guardado."));
    // A removed accessory is stored as an empty string under its key. A missing key would read as
    // JSON null, which does not equal "".
    EXPECT_EQ(Stored(user)["AcessesoryEyesSprite"], "");
    EXPECT_EQ(Stored(user)["HairSprite"], "avatar/hair_curly");
    Tap("Canvas/Back");
    EXPECT_TRUE(WaitForScene(halden::scenes::Menu));
}

} // namespace
} // namespace journey
