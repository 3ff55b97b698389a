/*
 * Exercises the push token's life from request to stored file to reuse, and the delivery of token
 * and message events to listeners. Results come back through futures, while listeners run later,
 * when the main thread's queue is drained, so the tests wait with Await or call DrainAll before
 * looking at what was announced. Token files live in temporary folders, and a later run of the
 * program is imitated by building a second PushMessaging on the same file.
 */
#include "platform/system/AppFolders.h"
#include "platform/system/Config.h"
#include "platform/notifications/PushMessaging.h"

#include "TestSupport.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

using platform::PushMessaging;
using testsupport::Await;
using testsupport::DrainUntil;
using testsupport::TempFolder;

namespace {

// The "data" folder is not created here, so storing a token also requires the service to create
// the missing parent folder.
PushMessaging::Options Registered(const TempFolder& temp, std::string registration = "halden-app") {
    return {.registration = std::move(registration), .tokenFile = temp / "data" / "push-token.json"};
}

// Draining repeats until a pass handles nothing, because a callback may queue further work. The
// calling thread is marked as main first.
void DrainAll() {
    engine::MainThread::MarkCurrentThreadAsMain();
    while (engine::MainThread::Drain() > 0) {
    }
}

} // namespace

TEST(PushMessaging, WithoutARegistrationTheTokenIsTheStubAndNothingIsStored) {
    TempFolder temp;
    platform::Config::SetInstance(platform::Config());
    PushMessaging push({.registration = std::nullopt, .tokenFile = temp / "push-token.json"});
    std::vector<std::string> announced;
    push.onTokenReceived.Add([&](const std::string& token) { announced.push_back(token); });

    auto token = Await(push.RequestToken());
    ASSERT_TRUE(token.Ok()) << token.ErrorText();
    EXPECT_EQ(token.Value(), "StubToken");
    EXPECT_EQ(announced, std::vector<std::string>{"StubToken"});
    EXPECT_FALSE(std::filesystem::exists(temp / "push-token.json"));
}

TEST(PushMessaging, ARegistrationGetsOneStoredTokenThatLaterRunsReuse) {
    TempFolder temp;
    std::string first;
    {
        // This service is destroyed at the end of the block, so the one built after it can only
        // know the token from the file.
        PushMessaging push(Registered(temp));
        auto token = Await(push.RequestToken());
        ASSERT_TRUE(token.Ok()) << token.ErrorText();
        first = token.Value();
        EXPECT_EQ(first.size(), 64u);
        EXPECT_NE(first, PushMessaging::kStubToken);
        EXPECT_EQ(Await(push.RequestToken()).Value(), first) << "the same token within a run";
    }
    struct stat info{};
    ASSERT_EQ(stat((temp / "data" / "push-token.json").c_str(), &info), 0);
    // The mask removes the file type bits and leaves the permissions, which must allow reading and
    // writing by the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600);

    PushMessaging nextRun(Registered(temp));
    EXPECT_EQ(Await(nextRun.RequestToken()).Value(), first);

    // The stored token belongs to its registration: another registration pointed at the same file
    // must get a new token, not the one found there.
    PushMessaging otherProject(Registered(temp, "another-project"));
    std::string other = Await(otherProject.RequestToken()).Value();
    EXPECT_EQ(other.size(), 64u);
    EXPECT_NE(other, first);
}

TEST(PushMessaging, TheRegistrationSettingIsReadWhenNoneIsGiven) {
    TempFolder temp;
    platform::Config::SetInstance(platform::Config());
    platform::Config::Instance().Set("push.registration", "halden-app");
    PushMessaging push({.registration = std::nullopt, .tokenFile = temp / "push-token.json"});
    std::string token = Await(push.RequestToken()).ValueOr("failed");
    // The shared configuration is restored before the checks, so the setting does not outlive this
    // test.
    platform::Config::SetInstance(platform::Config());
    EXPECT_EQ(token.size(), 64u) << token;
    EXPECT_TRUE(std::filesystem::exists(temp / "push-token.json"));
}

TEST(PushMessaging, TheDefaultTokenFileLivesInThePrivateDataFolder) {
    TempFolder temp;
    platform::AppFolders::SetInstance(platform::AppFolders({.dataDir = temp / "halden", .configFile = std::nullopt}));
    // An empty path selects the default location, push-token.json in the data folder set above.
    PushMessaging push({.registration = "halden-app", .tokenFile = {}});
    auto token = Await(push.RequestToken());
    // Restored before the ASSERT below, which leaves the test on failure and would skip a later
    // reset.
    platform::AppFolders::SetInstance(platform::AppFolders());
    ASSERT_TRUE(token.Ok()) << token.ErrorText();
    EXPECT_TRUE(std::filesystem::exists(temp / "halden" / "push-token.json"));
}

TEST(PushMessaging, TheTokenEventIsRaisedOnceAfterTheCallAndNeverInsideIt) {
    TempFolder temp;
    PushMessaging push(Registered(temp));
    std::vector<std::string> announced;
    push.onTokenReceived.Add([&](const std::string& token) { announced.push_back(token); });
    auto future = push.RequestToken();
    EXPECT_TRUE(announced.empty()) << "listeners run at the next drain";
    // A second request made before any drain must not lead to a second announcement.
    auto second = push.RequestToken();
    ASSERT_TRUE(Await(future).Ok());
    ASSERT_TRUE(Await(second).Ok());
    // Drains what is still queued, so that a late duplicate event would show up in the comparison.
    DrainAll();
    EXPECT_EQ(announced, std::vector<std::string>{future.Peek()->Value()});
}

TEST(PushMessaging, MessagesReachTheListenersThatAreStillThere) {
    PushMessaging push(PushMessaging::Options{});
    std::vector<std::string> got;
    auto first = push.onMessageReceived.Add(
        [&](const std::string& sender, const std::string& id) { got.push_back("first " + sender + " " + id); });
    // Declared before the lambda that captures it by reference, since Add returns the id only
    // after the lambda exists. The listener then removes itself while it is being called, which
    // must not disturb the others.
    PushMessaging::Listeners<std::string, std::string>::Id selfRemoving = 0;
    selfRemoving = push.onMessageReceived.Add([&](const std::string& sender, const std::string&) {
        got.push_back("once " + sender);
        push.onMessageReceived.Remove(selfRemoving);
    });
    auto removedByOther = push.onMessageReceived.Add([&](const std::string&, const std::string&) { got.push_back("never"); });
    push.onMessageReceived.Add([&](const std::string&, const std::string&) {}); // keeps the count honest
    push.onMessageReceived.Remove(removedByOther);

    push.DeliverMessageForTesting("123456", "0:1620000000%abc");
    EXPECT_TRUE(got.empty()) << "delivery is asynchronous";
    DrainAll();
    push.DeliverMessageForTesting("999", "m2");
    // The listener is removed after the message is queued but before it is delivered, and must not
    // see it: who receives a message is settled at the drain. Hence "first 999 m2" is absent from
    // the expected list.
    push.onMessageReceived.Remove(first);
    DrainAll();
    EXPECT_EQ(got, (std::vector<std::string>{"first 123456 0:1620000000%abc", "once 123456"}));
    EXPECT_EQ(push.onMessageReceived.Count(), 1u);
}

TEST(PushMessaging, EventsForAServiceThatIsGoneAreDropped) {
    bool called = false;
    {
        PushMessaging push(PushMessaging::Options{});
        push.onMessageReceived.Add([&](const std::string&, const std::string&) { called = true; });
        // The message is still queued when the service is destroyed at the end of this block; the
        // later drain must drop it instead of calling the listener.
        push.DeliverMessageForTesting("1", "2");
    }
    DrainAll();
    EXPECT_FALSE(called);
}

TEST(PushMessaging, ATokenThatCannotBeStoredFailsTheRequestWithOneLogLine) {
    TempFolder temp;
    // A regular file takes the place of the parent folder, so the token file cannot be created
    // beneath it.
    std::ofstream(temp / "blocker") << "a file where a folder should be";
    PushMessaging push({.registration = "halden-app", .tokenFile = temp / "blocker" / "push-token.json"});
    std::vector<std::string> announced;
    push.onTokenReceived.Add([&](const std::string& token) { announced.push_back(token); });
    engine::LogCapture log;
    auto token = Await(push.RequestToken());
    // Without this drain, an announcement wrongly queued for the failed request could go
    // unnoticed.
    DrainAll();
    EXPECT_FALSE(token.Ok());
    EXPECT_EQ(log.Messages(engine::LogLevel::Error).size(), 1u);
    EXPECT_TRUE(announced.empty());
}

TEST(PushMessaging, ADamagedTokenFileIsReplacedByANewToken) {
    TempFolder temp;
    std::filesystem::create_directories(temp / "data");
    std::ofstream(temp / "data" / "push-token.json") << "{not json";
    engine::LogCapture log;
    PushMessaging push(Registered(temp));
    // On failure the fallback text is six characters long, so the length check fails and prints
    // it.
    std::string token = Await(push.RequestToken()).ValueOr("failed");
    EXPECT_EQ(token.size(), 64u) << token;
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning).size(), 1u);
    // A second service returning the same token shows that the damaged file was overwritten, not
    // just ignored.
    PushMessaging nextRun(Registered(temp));
    EXPECT_EQ(Await(nextRun.RequestToken()).ValueOr("failed"), token);
}
