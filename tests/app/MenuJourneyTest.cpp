// A signed-in student in the menu: the on-screen back arrow, taps while the screen fades out to
// another scene, and the incognito notice.

#include "accounts/PinProtection.h"
#include "core/Constants.h"
#include "engine/core/RectTransform.h"
#include "tests/journey/Journey.h"

#include <gtest/gtest.h>

#include <array>

using namespace halden;
using journey::Find;
using journey::Shown;

namespace {

class MenuJourney : public journey::Device {
protected:
    void SetUp() override {
        Device::SetUp();
        SignUpEarlier("Lucía");
        StartApp(scenes::Start);
        ASSERT_NO_FATAL_FAILURE(EnterTheMenu());
    }
};

// The screen rectangle of an element: {left, bottom, right, top}.
std::array<float, 4> ScreenRect(const char* path) {
    engine::Object* o = engine::Object::FindByName(path);
    EXPECT_NE(o, nullptr) << path;
    if (!o) return {};
    engine::Vector3 corners[4];
    o->GetRectTransform()->GetWorldCorners(corners);
    return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}

} // namespace

TEST_F(MenuJourney, TheBackArrowLeadsToTheStartScreen) {
    Tap("Canvas/Back");
    ASSERT_TRUE(WaitForScene(scenes::Start));
    EXPECT_TRUE(StepUntil([] { return Shown("Canvas/PanelLogged/Card/Enter"); })) << "still signed in";
}

TEST_F(MenuJourney, ATapWhileTheScreenFadesOutPressesNothingBehindIt) {
    int backPressed = 0;
    Find<engine::Button>("Canvas/Back")->onClick.AddListener([&] { ++backPressed; });
    Tap("Canvas/Incognito");  // no PIN yet: the screen fades out to the PIN creator
    Tap("Canvas/Back");
    Tap("Canvas/Incognito");
    EXPECT_EQ(backPressed, 0);
    ASSERT_TRUE(WaitForScene(scenes::CreatePin));

    // The next scene takes taps again once it is shown.
    app->RunFor(0.5f);
    Tap("Canvas/Back");
    EXPECT_TRUE(WaitForScene(scenes::Menu));
}

TEST_F(MenuJourney, TheIncognitoNoticeTextEndsAboveItsButtons) {
    ASSERT_TRUE(platform::SettingsStore::Instance().SetString(Constants::KeyPin, PinProtection::Protect("2580")).Ok());
    Tap("Canvas/Incognito");
    ASSERT_TRUE(Shown("Canvas/IncognitoOn"));
    const auto text = ScreenRect("Canvas/IncognitoOn/Card/Text");
    const auto quit = ScreenRect("Canvas/IncognitoOn/Card/Quit");
    const auto card = ScreenRect("Canvas/IncognitoOn/Card");
    EXPECT_GT(text[1], quit[3]) << "the text's box reaches down into the button";
    EXPECT_GT(ScreenRect("Canvas/IncognitoOn/Card/Stay")[1], card[1]) << "the last button is inside the card";
}

TEST_F(MenuJourney, ThePinCreatorsPopupCoversItsBackArrow) {
    Tap("Canvas/Incognito");
    ASSERT_TRUE(WaitForScene(scenes::CreatePin));
    app->RunFor(0.5f);
    for (const char* pin : {"1234", "5678"}) {
        Type("Canvas/Creator/Pin", pin);
        Tap("Canvas/Creator/Submit");
    }
    ASSERT_TRUE(Shown("Canvas/Popup")) << "the PINs do not match";
    Tap("Canvas/Back");
    app->RunFor(1.5f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), scenes::CreatePin);
    EXPECT_TRUE(Shown("Canvas/Popup")) << "the popup waits for its own button";
}
