// The start-up screen as a student meets it: without a network, with the network coming and
// going.

#include "tests/journey/Journey.h"

#include "core/AppFlags.h"

using namespace halden;
using journey::Shown;

namespace {

// Plays the start-up screen while the test changes what lies under it: the forced network state or
// the development-build flag. A value set before StartApp holds from the beginning, while one set
// later has to be noticed by the running app, so the steps after it wait for a panel to show or
// go.
class StartScreenJourney : public journey::Device {};

constexpr const char* kNotice = "Canvas/PanelErrorConection";

} // namespace

TEST_F(StartScreenJourney, TheNoConnectionNoticeShowsOncePerLossAndGoesByItselfWhenTheNetworkIsBack) {
    SetConfig("network.force", "none");
    StartApp();
    ASSERT_TRUE(WaitUntilShown(kNotice));
    Tap(std::string(kNotice) + "/Card/Understood");
    app->RunFor(3.5f);  // about three more failed checks
    EXPECT_FALSE(Shown(kNotice)) << "closed with \"Entendido\", it stays closed while the network is still gone";

    SetConfig("network.force", "lan");
    ASSERT_TRUE(WaitUntilShown("Canvas/PanelSignUp"));

    SetConfig("network.force", "none");  // a new loss
    ASSERT_TRUE(WaitUntilShown(kNotice));
    // Either kind of network counts as back: lan brought the sign-up choice above, and carrier
    // must clear the notice.
    SetConfig("network.force", "carrier");
    ASSERT_TRUE(StepUntil([] { return !Shown(kNotice); })) << "the notice goes by itself when the network is back";
    EXPECT_TRUE(Shown("Canvas/PanelSignUp"));
}

TEST_F(StartScreenJourney, TheDevelopmentDataDeletionStartsTheScreenAgainThroughTheSceneLoader) {
    // Set before StartApp and reset by the destructor, so an ASSERT that returns early does not
    // leave the flag on for later tests.
    struct DevelopmentBuild {
        DevelopmentBuild() { AppFlags::DevelopmentBuild() = true; }
        ~DevelopmentBuild() { AppFlags::DevelopmentBuild() = false; }
    } dev;
    SignUpEarlier("Lucía");
    StartApp();
    ASSERT_NO_FATAL_FAILURE(WaitForTheSignIn());
    Tap("Canvas/DeleteData");
    EXPECT_EQ(SceneLoader::nameLastScene(), scenes::Start) << "the loader took the scene change";
    ASSERT_TRUE(WaitUntilShown("Canvas/PanelSignUp")) << "nothing stored any more: the sign-up choice";
    EXPECT_TRUE(platform::SettingsStore::Instance().GetString(KeyStorage::CURRENT_GAME_USER_S).empty());
}
