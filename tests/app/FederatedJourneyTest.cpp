// A student signs in with Google, then (on another device) with Microsoft, through the real
// start-up scene, against two local OpenID providers standing in for Google and Microsoft and the
// embedded cloud database.

#include "tests/journey/Journey.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/sdl/SdlImageCodec.h"
#include "engine/ui/Image.h"

#include <httplib.h>

#include <fstream>

using namespace halden;
using journey::Shown;
using journey::TextOf;

namespace {

// Both providers run locally. Only the Microsoft account is set here; the Google one keeps the
// provider's own defaults, which is where the Lucía Gómez expected below comes from.
class FederatedJourney : public journey::Device {
protected:
    void SetUp() override {
        Device::SetUp();
        UseLocalIdentityProviders();
        // The e-mail and the empty picture matter later: the first shapes the user id, the second
        // must reach the cloud record as an empty userImgUrl.
        microsoftIdp->SetAccount({.subject = "AAAAAAAAAAAAAAAAAAAAAIkzqFVrSaSaFHy782bbtaQ",
                                  .email = "diego.rios@halden.edu.co",
                                  .name = "Diego Ríos",
                                  .picture = ""});
    }

    // On the start-up screen, to the sign-in form once the cloud's sign-in service is ready.
    void OpenTheSignInForm() {
        StartApp();
        // Both conditions are needed, as the panel can be on screen before the sign-in service
        // exists. A failed ASSERT leaves just this helper, so the tests wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(StepUntil([] { return Shown("Canvas/PanelSignUp") && DataSystem::auth(); }));
        Tap("Canvas/PanelSignUp/HaveAccount");
        ASSERT_TRUE(WaitUntilShown("Canvas/PanelLogin"));
    }
};

} // namespace

TEST_F(FederatedJourney, GoogleThenMicrosoftThroughTheStartUpScene) {
    // Each device has its own database file, while the cloud stays the same for both. The second
    // half therefore starts with nobody signed in but finds the first student's record still in
    // the cloud.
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

namespace {

// The app set up only through its settings, as an operator does it: a Google stand-in that speaks
// https with a certificate of its own authority (signIn.google.caFile), and the sign-in page
// opened by the configured opener (urlOpener.command), here a script that fetches it as a browser
// would.
class FederatedSettingsJourney : public journey::Device {
protected:
    // The order counts: the certificates need their directory, the provider needs the
    // certificates, and the settings are filled from the provider. The app is started later, by
    // the test, so it finds all of them in place.
    void SetUp() override {
        Device::SetUp();
        std::filesystem::create_directories(temp / "certificates");
        ASSERT_NO_FATAL_FAILURE(testsupport::MakeCertificates(temp / "certificates", certificates));
        idp = std::make_unique<testsupport::LocalIdentityProvider>(testsupport::LocalIdentityProviderOptions{
            .certificateFile = certificates.serverCertificate.string(), .keyFile = certificates.serverKey.string()});
        const platform::IdentityProviderConfig google = idp->ConfigFor("google.com");
        SetConfig("signIn.google.clientId", google.clientId);
        SetConfig("signIn.google.authorizationEndpoint", google.authorizationEndpoint);
        SetConfig("signIn.google.tokenEndpoint", google.tokenEndpoint);
        SetConfig("signIn.google.jwksUri", google.jwksUri);
        SetConfig("signIn.google.revocationEndpoint", google.revocationEndpoint);
        SetConfig("signIn.google.issuer", idp->Issuer());
        SetConfig("signIn.google.caFile", certificates.ca.string());
        SetConfig("signIn.timeoutSeconds", 20);

        opener = temp / "opener.sh";
        // The address arrives as the script's first argument and is written down before the fetch,
        // so opened.txt shows it even if curl fails. curl follows redirects, as a browser does on
        // the way back from a sign-in page, skips any proxy and accepts the test's own authority.
        // The stream is a temporary, so the file is complete and closed when this statement ends.
        std::ofstream(opener) << "#!/bin/sh\n"
                              << "echo \"$1\" >> '" << (temp / "opened.txt").string() << "'\n"
                              << "exec curl --silent --location --max-redirs 5 --noproxy '*' --cacert '" << certificates.ca.string()
                              << "' --output /dev/null \"$1\"\n";
        // A file made through a stream is not executable, and the opener has to be run as a
        // command.
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        SetConfig("urlOpener.command", opener.string());
    }

    std::unique_ptr<testsupport::LocalIdentityProvider> idp;
    std::filesystem::path opener;
};

} // namespace

TEST_F(FederatedSettingsJourney, GoogleSignInUsesTheConfiguredOpenerAndTrustsTheProvidersOwnAuthority) {
    StartApp();
    ASSERT_TRUE(StepUntil([] { return Shown("Canvas/PanelSignUp") && DataSystem::auth(); }));
    Tap("Canvas/PanelSignUp/HaveAccount");
    ASSERT_TRUE(WaitUntilShown("Canvas/PanelLogin/Google")) << "the button shows once its client id is set";
    Tap("Canvas/PanelLogin/Google");
    // On failure the message shows the addresses opened and the app's log, which tells an opener
    // that never ran from a sign-in that broke later.
    ASSERT_TRUE(StepUntil([] { return CurrentUserData::CurrentGameUser() != nullptr; }))
        << "the Google sign-in never finished; opened: " << testsupport::ReadFile(temp / "opened.txt") << "\n"
        << ::testing::PrintToString(app->Log().Messages());
    EXPECT_EQ(CurrentUserData::CurrentGameUser()->userId.find("lucia_gomez_halden_edu_co-Google-"), 0u);
    const std::string opened = testsupport::ReadFile(temp / "opened.txt");
    // Addresses are appended to the file, so this looks at the first one opened. The closing
    // question mark requires a query after the path.
    EXPECT_TRUE(opened.starts_with(idp->BaseUrl() + "/google/authorize?")) << "the configured opener got: " << opened;
    EXPECT_TRUE(idp->BaseUrl().starts_with("https://"));
    EXPECT_EQ(idp->TokenExchanges(), 1) << "the token came over https from a server of the provider's own authority";
}

namespace {

// A web server on this machine with one picture: the Google account's profile picture.
class PictureServer {
public:
    // The port is bound before the thread starts, so Url() is right as soon as the constructor
    // returns. The wait at the end makes sure the server is listening before a test uses or stops
    // it.
    PictureServer() {
        // The width of 24 is what PictureShown looks for, so the two must change together.
        auto png = engine::SdlImageCodec::EncodePng(24, 24, std::vector<engine::Color32>(24 * 24, engine::Color32{200, 40, 90, 255}));
        EXPECT_TRUE(png.Ok()) << png.ErrorText();
        std::string bytes(png.Value().begin(), png.Value().end());
        // The handler holds its own copy of the bytes, because the local string is gone once the
        // constructor returns.
        server_.Get("/lucia.png", [bytes](const httplib::Request&, httplib::Response& res) { res.set_content(bytes, "image/png"); });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Stopping comes first, since the thread ends when listening does and join would otherwise
    // wait forever. Without the join, destroying a running std::thread ends the whole process.
    ~PictureServer() {
        server_.stop();
        thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/lucia.png"; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

// Polled frame after frame while the picture loads, so each link from object to texture may still
// be missing and counts as not shown. Checking the width keeps a placeholder of another size from
// passing.
bool PictureShown() {
    engine::Object* o = engine::Object::FindByName("Canvas/PanelLogged/Card/UserPicture");
    auto* image = o ? o->GetComponent<engine::Image>() : nullptr;
    return image && image->sprite && image->sprite->texture() && image->sprite->texture()->width() == 24;
}

} // namespace

TEST_F(FederatedJourney, AGoogleStudentsPictureShowsOnTheSignedInCardAndAgainAtTheNextStart) {
    // Lives until the end of the test, so the address still answers after the restart. The second
    // check thus holds whether the picture is fetched again or kept on the device.
    PictureServer pictures;
    // Set before the sign-in, which is when the app learns the picture's address. The fields not
    // named here take their default values.
    googleIdp->SetAccount({.picture = pictures.Url()});
    ASSERT_NO_FATAL_FAILURE(OpenTheSignInForm());
    EXPECT_FALSE(Shown("Canvas/PanelLogged/Card/UserPicture"));
    Tap("Canvas/PanelLogin/Google");
    ASSERT_TRUE(StepUntil(PictureShown)) << "the picture never showed on the signed-in card";
    EXPECT_EQ(CurrentUserData::CurrentGameUser()->userImgUrl, pictures.Url());

    Restart();
    ASSERT_NO_FATAL_FAILURE(WaitForTheSignIn());
    EXPECT_TRUE(StepUntil(PictureShown)) << "signed in again without asking, the card shows the picture";
}
