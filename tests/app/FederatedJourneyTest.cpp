// A student signs in with Google, then (on another device) with Microsoft, through the real
// start-up scene, against two local OpenID providers standing in for Google and Microsoft and the
// embedded cloud database.

#include "tests/journey/Journey.h"

using namespace halden;
using journey::Shown;
using journey::TextOf;

namespace {

class FederatedJourney : public journey::Device {
protected:
    void SetUp() override {
        Device::SetUp();
        UseLocalIdentityProviders();
        microsoftIdp->SetAccount({.subject = "AAAAAAAAAAAAAAAAAAAAAIkzqFVrSaSaFHy782bbtaQ",
                                  .email = "diego.rios@halden.edu.co",
                                  .name = "Diego Ríos",
                                  .picture = ""});
    }

    // On the start-up screen, to the sign-in form once the cloud's sign-in service is ready.
    void OpenTheSignInForm() {
        StartApp();
        ASSERT_TRUE(StepUntil([] { return Shown("Canvas/PanelSignUp") && DataSystem::auth(); }));
        Tap("Canvas/PanelSignUp/HaveAccount");
        ASSERT_TRUE(WaitUntilShown("Canvas/PanelLogin"));
    }
};

} // namespace

TEST_F(FederatedJourney, GoogleThenMicrosoftThroughTheStartUpScene) {
    NewDevice("device-1.db");
    ASSERT_NO_FATAL_FAILURE(OpenTheSignInForm());
    Tap("Canvas/PanelLogin/Google");
    ASSERT_TRUE(StepUntil([] { return CurrentUserData::CurrentGameUser() != nullptr; })) << "the Google sign-in never finished";
    std::string id = CurrentUserData::CurrentGameUser()->userId;
    EXPECT_EQ(id.find("lucia_gomez_halden_edu_co-Google-"), 0u) << id;
    EXPECT_FALSE(Shown("Canvas/PanelLogin")) << "the sign-in form is closed";
    ASSERT_TRUE(WaitUntilShown("Canvas/PanelLogged/Card/Hello"));
    EXPECT_EQ(TextOf("Canvas/PanelLogged/Card/Hello"), "Welcome: Lucía Gómez!");
    EXPECT_TRUE(CloudValue("game_users").contains(id));

    NewDevice("device-2.db");
    ASSERT_NO_FATAL_FAILURE(OpenTheSignInForm());
    Tap("Canvas/PanelLogin/Microsoft");
    ASSERT_TRUE(StepUntil([] { return CurrentUserData::CurrentGameUser() != nullptr; })) << "the Microsoft sign-in never finished";
    id = CurrentUserData::CurrentGameUser()->userId;
    EXPECT_EQ(id.find("diego_rios_halden_edu_co-Microsoft-"), 0u) << id;
    nlohmann::json users = CloudValue("game_users");
    EXPECT_EQ(users.size(), 2u);
    EXPECT_EQ(users[id]["userImgUrl"], "") << "a Microsoft account brings no picture";
}
