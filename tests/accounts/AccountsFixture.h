#pragma once
// The local-data fixture plus the embedded cloud database in the same temporary folder, with the
// cloud user database module installed.

#include "accounts/DataSystem.h"
#include "platform/cloud/CloudDatabase.h"
#include "platform/cloud/EmbeddedCloudDatabase.h"
#include "platform/notifications/PushMessaging.h"
#include "tests/core/LocalDataFixture.h"

namespace halden::testing {

class AccountsFixture : public LocalDataFixture {
protected:
    AccountsFixture() {
        auto opened = platform::EmbeddedCloudDatabase::Open({.file = folder / "cloud.db"});
        EXPECT_TRUE(opened.Ok()) << opened.ErrorText();
        db = opened.Value();
        platform::CloudDatabase::SetInstance(db);
        platform::PushMessaging::SetInstance(std::make_unique<platform::PushMessaging>());
        DataSystem::ResetForTesting();
        DataSystem::Install();
    }
    ~AccountsFixture() override {
        DataSystem::ResetForTesting();
        platform::CloudDatabase::SetInstance(nullptr);
    }

    nlohmann::json CloudValue(const std::string& path) {
        auto snap = Pump(platform::CloudDatabase::Instance()->Root().Child(path).GetValueAsync());
        return snap.Ok() && snap.Value().Exists() ? snap.Value().Value() : nlohmann::json();
    }

    // A manual account created the way the sign-up form does it.
    UserPtr SignUp(const std::string& name, const std::string& email, const std::string& password) {
        auto u = GameUser::Create();
        u->userName = name;
        u->userEmail = email;
        u->password = password;
        u->dateLogin = "data";
        EXPECT_TRUE(Pump(DataSystem::InsertManualUser(u, "Ts")).Ok());
        DataSystem::SetCurrentPlayerAndSave(u);
        return u;
    }

    // Until the writes a sign-up starts (histogram, sign-in time and counter) have landed, so
    // that a fault set afterwards meets the test's own operation.
    void SettleSignUp(const UserPtr& u) {
        const std::string node = "game_users/" + u->userId;
        EXPECT_TRUE(PumpUntil([&] {
            return !CloudValue(node + "/DaysHistogram").is_null() && CloudValue(node + "/dateLogin") == u->dateLogin &&
                   CloudValue(node + "/logins") == u->logins;
        }));
        harness.Step(5);
    }

    std::shared_ptr<platform::EmbeddedCloudDatabase> db;
};

} // namespace halden::testing
