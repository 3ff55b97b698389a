// The window's title as SDL holds it: a clock's from the first frame while the app opens
// disguised, the app's otherwise; the menu puts the app's back when it switches incognito off.

#include "tests/journey/Journey.h"

#include "accounts/PinProtection.h"
#include "app/App.h"
#include "core/Constants.h"
#include "engine/core/Screen.h"

using namespace halden;

namespace {

class WindowTitle : public journey::Device {
protected:
    void HideTheApp() {
        auto& store = platform::SettingsStore::Instance();
        ASSERT_TRUE(store.SetString(Constants::KeyPin, PinProtection::Protect("2580")).Ok());
        ASSERT_TRUE(store.SetInt(Constants::KeyIncognito, 1).Ok());
    }
    std::string OpenedTitle() {
        std::string error;
        auto window = OpenAppWindow(AppOptions{}, &error);
        EXPECT_NE(window, nullptr) << error;
        return window ? window->Title() : error;
    }
};

} // namespace

TEST_F(WindowTitle, IsTheClocksFromTheFirstFrameWhileTheAppOpensDisguised) {
    EXPECT_EQ(OpenedTitle(), "Halden");
    ASSERT_NO_FATAL_FAILURE(HideTheApp());
    EXPECT_EQ(OpenedTitle(), "Reloj");
    ASSERT_TRUE(platform::SettingsStore::Instance().SetInt(Constants::KeyIncognito, 0).Ok());
    EXPECT_EQ(OpenedTitle(), "Halden") << "a PIN alone does not disguise the app";
}

TEST_F(WindowTitle, TheMenuReachedWithThePinNamesTheAppAgain) {
    ASSERT_NO_FATAL_FAILURE(HideTheApp());
    ASSERT_EQ(OpenedTitle(), "Reloj");
    StartApp();
    ASSERT_TRUE(WaitForScene(scenes::Clock));
    EXPECT_EQ(engine::Screen::title(), "Reloj");
    Tap("Canvas/Face");
    Type("Canvas/PinEntry/Card/Pin", "2580");
    Tap("Canvas/PinEntry/Card/Open");
    ASSERT_TRUE(WaitForScene(scenes::Menu));
    app->Step(2);
    EXPECT_EQ(engine::Screen::title(), "Halden");
}
