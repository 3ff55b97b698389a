// The app's cloud user database (DataSystem) on the remote backend: what the screens call, in
// this process, against the real service.

#include "ServiceFixture.h"

#include "accounts/CloudAccounts.h"
#include "accounts/DataSystem.h"
#include "core/KeyStorage.h"
#include "platform/cloud/RemoteCloudDatabase.h"
#include "platform/notifications/PushMessaging.h"
#include "tests/core/LocalDataFixture.h"

#include <gtest/gtest.h>

namespace halden::testing {
namespace {

using nlohmann::json;

// Drives the static DataSystem and CloudAccounts calls on the test thread and checks what they did
// through separate HTTPS requests, SQL or the local store. Each test makes a student with SignUp
// and signs the same student in through SignInHere, so two sessions exist: s.token plays another
// device, while the token under SessionKey belongs to this one. SetUp gives one client to both
// CloudAccounts and the remote database. Calls that return a future are pumped to their end; the
// effects of the others are polled for.
class AppThroughService : public ServiceFixtureOn<LocalDataFixture> {
protected:
    void SetUp() override {
        ServiceFixtureOn<LocalDataFixture>::SetUp();
        auto client = platform::CloudServiceClient::Create({.url = service->Url(), .caFile = service->CaFile().string()});
        ASSERT_TRUE(client.Ok()) << client.ErrorText();
        platform::PushMessaging::SetInstance(std::make_unique<platform::PushMessaging>());
        CloudAccounts::SetClient(client.Value());
        platform::CloudDatabase::SetInstance(std::make_shared<platform::RemoteCloudDatabase>(client.Value()));
        // The client and the database instance are set before Install, so DataSystem starts on the
        // remote backend and not on one left by an earlier test.
        DataSystem::ResetForTesting();
        DataSystem::Install();
    }
    void TearDown() override {
        // These instances outlive a test, so each is put back; DataSystem goes first, while the
        // client and database it uses are still set.
        DataSystem::ResetForTesting();
        CloudAccounts::SetClient(nullptr);
        platform::CloudDatabase::SetInstance(nullptr);
    }
    // Signed in on this device the way the sign-in form does it.
    UserPtr SignInHere(const std::string& email, const std::string& password) {
        auto r = Pump(CloudAccounts::SignIn(email, password));
        EXPECT_TRUE(r.Ok()) << r.ErrorText();
        // A failed sign-in is already recorded above, so callers get nullptr and stop on their own
        // ASSERT_TRUE.
        if (!r.Ok()) return nullptr;
        DataSystem::SetCurrentPlayerAndSave(r.Value().user);
        return r.Value().user;
    }
    // Reads with the sign-up session, so it shows what the service holds and not what this device
    // remembers.
    json ServiceValue(const Student& s, const std::string& below) { return Read(s, Node(s, below)).body.value("value", json()); }
};

TEST_F(AppThroughService, AFirstCompletionRaisesOnceAndARepeatDoesNotUndoAnotherDevicesRaise) {
    const Student s = SignUp("mario.gil@halden.edu.co", "clave-de-mario");
    UserPtr user = SignInHere(s.email, "clave-de-mario");
    ASSERT_TRUE(user);
    ASSERT_TRUE(Pump(DataSystem::UpdatePercentage("PLANTA_I", TypePercentageApp::HardSituations)).Ok());
    EXPECT_EQ(user->percentageHardSituations, 10.0f);
    // The completion mark is stored by the test itself; with it set, the next call for PLANTA_I
    // counts as a repeat.
    ASSERT_TRUE(Store().SetInt("PLANTA_I", 1).Ok());
    // Another device of the student completes another activity meanwhile.
    ASSERT_EQ(Post("/v1/increment", {{"path", Node(s, "percentageHardSituations")}, {"amount", 10.0f}}, s.token).status, 200);
    // The service holds 10 + 10 = 20 by now while this device still knows 10. A repeat must send
    // neither a raise nor that 10.
    ASSERT_TRUE(Pump(DataSystem::UpdatePercentage("PLANTA_I", TypePercentageApp::HardSituations)).Ok());
    EXPECT_EQ(ServiceValue(s, "percentageHardSituations"), 20) << "this device's older value was not written back";
    // A new activity raises the service's 20 to 30, so the device jumps from 10 to 30 instead of
    // adding up its own 20.
    ASSERT_TRUE(Pump(DataSystem::UpdatePercentage("PINTURA_I", TypePercentageApp::HardSituations)).Ok());
    EXPECT_EQ(ServiceValue(s, "percentageHardSituations"), 30);
    EXPECT_EQ(user->percentageHardSituations, 30.0f) << "the device learns the value the service raised to";
}

TEST_F(AppThroughService, TheAvatarAndTheWeekChartWrittenHereAreReadFromAnotherSession) {
    const Student s = SignUp("nora.leon@halden.edu.co", "clave-de-nora");
    UserPtr user = SignInHere(s.email, "clave-de-nora");
    ASSERT_TRUE(user);
    DataSystem::UpdateAvatarSettings({{"HairColor", "#101010"}, {"HairSprite", "pelo_largo"}});
    DataSystem::SendHistogram(R"({"Monday":"Alegría_21/12/2026 00:00:00","Tuesday":""})");
    // Neither call above hands back a future to pump, so the test polls the service for the later
    // of the two writes.
    ASSERT_TRUE(PumpUntil([&] { return ServiceValue(s, "DaysHistogram/Monday") == "Alegría_21/12/2026 00:00:00"; }));
    EXPECT_EQ(ServiceValue(s, "AvatarSettings"), json({{"HairColor", "#101010"}, {"HairSprite", "pelo_largo"}}));
    auto avatar = Pump(DataSystem::TrySelectAvatar(user->userId));
    // The call can succeed without finding an avatar, so both are checked before the value is
    // dereferenced.
    ASSERT_TRUE(avatar.Ok() && avatar.Value());
    EXPECT_EQ(avatar.Value()->at("HairSprite"), "pelo_largo");
}

TEST_F(AppThroughService, ASessionRevokedOrExpiredMakesTheNextStartForgetTheStoredStudent) {
    for (const char* how : {"revoked", "expired"}) {
        SCOPED_TRACE(how);
        const std::string email = std::string("olga.") + how + "@halden.edu.co";
        const Student s = SignUp(email, "clave-de-olga");
        UserPtr user = SignInHere(email, "clave-de-olga");
        ASSERT_TRUE(user);
        // The start check further down works from the stored student, so the test waits until it
        // has been saved.
        ASSERT_TRUE(PumpUntil([&] { return !Store().GetString(KeyStorage::CURRENT_GAME_USER_S, "").empty(); }));
        // This is the session of the device's own sign-in. The one in s.token stays valid and
        // would not make the start check fail.
        const std::string token = Store().GetString(CloudAccounts::SessionKey, "");
        ASSERT_FALSE(token.empty());
        if (std::string(how) == "revoked") ASSERT_EQ(Delete("/v1/sessions/current", token).status, 204);
        else ASSERT_TRUE(postgres->Sql("UPDATE sessions SET expires_at = now() - interval '1 second' WHERE token_hash = $1", {Sha256Hex(token)}));
        bool gone = false, unchecked = false;
        // Waiting for either event ends the poll as soon as the check has an outcome, but only
        // gone passes. The listeners capture locals of this pass by reference, so they must not be
        // called after it.
        DataSystem::onStoredStudentGone().AddListener([&] { gone = true; });
        DataSystem::onStoredStudentUnchecked().AddListener([&] { unchecked = true; });
        // True only says that a student is stored here; the service's verdict on the session
        // arrives later through the events.
        ASSERT_TRUE(DataSystem::CheckPlayerAlreadyLogged());
        ASSERT_TRUE(PumpUntil([&] { return gone || unchecked; }));
        EXPECT_TRUE(gone);
        EXPECT_EQ(Store().GetString(KeyStorage::CURRENT_GAME_USER_S, ""), "");
        DataSystem::ResetForTesting();
    }
}

TEST_F(AppThroughService, DeletingTheDevicesDataRevokesItsSession) {
    const Student s = SignUp("pablo.rey@halden.edu.co", "clave-de-pablo");
    ASSERT_TRUE(SignInHere(s.email, "clave-de-pablo"));
    // The token is copied first because DeleteData clears it from the store.
    const std::string token = Store().GetString(CloudAccounts::SessionKey, "");
    // Shows the session working beforehand, so that the 401 below can only come from the deletion.
    ASSERT_EQ(Post("/v1/read", {{"path", Node(s, "userId")}}, token).status, 200);
    DataSystem::DeleteData();
    ASSERT_TRUE(PumpUntil([&] { return Post("/v1/read", {{"path", Node(s, "userId")}}, token).status == 401; }));
    EXPECT_EQ(Store().GetString(CloudAccounts::SessionKey, ""), "");
}

} // namespace
} // namespace halden::testing
