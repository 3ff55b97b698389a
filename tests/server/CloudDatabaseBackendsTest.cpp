// The same cloud-database cases against both backends: the embedded database of a device and the
// remote one on the cloud service (a real PostgreSQL behind it), each in a student's own record,
// where the service lets a session read and write.

#include "ServiceFixture.h"

#include "platform/cloud/CloudProtocol.h"
#include "platform/cloud/EmbeddedCloudDatabase.h"
#include "platform/cloud/RemoteCloudDatabase.h"
#include "tests/platform/CloudDatabaseCases.h"

#include <gtest/gtest.h>

namespace halden::testing {
namespace {

using nlohmann::json;
using platform::DatabaseReference;
using platform::DataSnapshot;
using testsupport::Await;

// Runs each case once per Backend value, with the difference between the two confined to SetUp,
// which fills db and base. The tests name nodes relative to base through At, and Get, ValueAt and
// Set wait for the future before they return, so a case reads as a plain sequence of steps. The
// suite's PostgreSQL and service are started once and also stand by during the embedded runs. A
// new case must hold for both backends, without asking which one it has.
enum class Backend { Embedded, Remote };

class CloudDatabaseBackends : public ServiceFixture, public ::testing::WithParamInterface<Backend> {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        engine::MainThread::Clear();
        engine::MainThread::MarkCurrentThreadAsMain();
        if (GetParam() == Backend::Embedded) {
            // The file lies in this test's own folder, so every embedded case starts with an empty
            // database.
            auto opened = platform::EmbeddedCloudDatabase::Open({.file = folder.Path() / "cloud.db"});
            ASSERT_TRUE(opened.Ok()) << opened.ErrorText();
            db = opened.Value();
            base = "game_users/a_b_co-Ts-123";
        } else {
            // The remote cases share one PostgreSQL, so each signs up a student of its own,
            // backend1, backend2 and so on, and starts on a fresh record.
            const Student s = SignUp("backend" + std::to_string(++students) + "@halden.edu.co");
            auto client = platform::CloudServiceClient::Create({.url = service->Url(), .caFile = service->CaFile().string()});
            ASSERT_TRUE(client.Ok()) << client.ErrorText();
            // The service answers only for the session's own record, so the client needs the token
            // before the first read or write.
            client.Value()->SetSessionToken(s.token);
            db = std::make_shared<platform::RemoteCloudDatabase>(client.Value());
            base = "game_users/" + s.id;
        }
    }
    // An empty path gives the record itself without a trailing slash; "t/a" gives base + "/t/a".
    DatabaseReference At(const std::string& path = "") const { return db->Reference(base + (path.empty() ? "" : "/" + path)); }
    DataSnapshot Get(const platform::Query& q) {
        auto r = Await(q.GetValueAsync());
        EXPECT_TRUE(r.Ok()) << r.ErrorText();
        // A failed read is recorded above and then looks like an empty snapshot, so the test
        // carries on to its other checks.
        return r.Ok() ? r.Value() : DataSnapshot();
    }
    json ValueAt(const std::string& path) { return Get(At(path)).Value(); }
    void Set(const std::string& path, const json& value) {
        auto r = Await(At(path).SetValueAsync(value));
        // A failure here leaves only Set, not the test that called it; the test goes on and is
        // reported as failed.
        ASSERT_TRUE(r.Ok()) << r.ErrorText();
    }

    // Declared before db so that it is destroyed after it: the fixture lets go of the database
    // before the folder with its file is removed.
    testsupport::TempFolder folder;
    std::shared_ptr<platform::CloudDatabase> db;
    std::string base;
    static inline int students = 0;
};

TEST_P(CloudDatabaseBackends, AReadAnswersWithWhatWasSetAndAMissingNodeDoesNotExist) {
    Set("t", {{"name", "Ana"}, {"n", 2.5}, {"ok", true}, {"deep", {{"x", {{"y", "z"}}}}}});
    EXPECT_EQ(ValueAt("t"), json({{"name", "Ana"}, {"n", 2.5}, {"ok", true}, {"deep", {{"x", {{"y", "z"}}}}}}));
    EXPECT_EQ(ValueAt("t/deep/x/y"), "z");
    DataSnapshot missing = Get(At("t/nothing"));
    EXPECT_FALSE(missing.Exists());
    EXPECT_EQ(missing.Key(), "nothing");
    // Children come in key order, not in the order they were set.
    EXPECT_EQ(cloudcases::Joined(cloudcases::Keys(Get(At("t")))), "deep n name ok");
}

TEST_P(CloudDatabaseBackends, NullAndEmptyObjectsDeleteAndEmptyParentsDisappear) {
    Set("t", {{"a", {{"b", {{"c", 1}}}}}, {"keep", 1}});
    // Removing c leaves b without children, which leaves a without children, so the whole branch
    // goes and only keep remains.
    Set("t/a/b/c", nullptr);
    EXPECT_EQ(ValueAt("t"), json({{"keep", 1}}));
    // keep is the last child, so deleting it takes t away as well.
    Set("t/keep", json::object());
    EXPECT_FALSE(Get(At("t")).Exists());
}

TEST_P(CloudDatabaseBackends, SetReplacesTheNodeUpdateOnlyTheNamedChildrenAndALeafBecomesAnObject) {
    Set("t", {{"a", 1}, {"b", 2}});
    // A key may be a path: b is replaced, c is created to hold d, and a, which is not named, keeps
    // its 1.
    ASSERT_TRUE(Await(At("t").UpdateChildrenAsync({{"b", 20}, {"c/d", 3}})).Ok());
    EXPECT_EQ(ValueAt("t"), json({{"a", 1}, {"b", 20}, {"c", {{"d", 3}}}}));
    // c and c/d cannot both be written in one update, since one lies inside the other. The whole
    // update is refused, so c/d keeps its 3.
    EXPECT_FALSE(Await(At("t").UpdateChildrenAsync({{"c", 1}, {"c/d", 2}})).Ok()) << "paths within one another";
    EXPECT_EQ(ValueAt("t/c/d"), 3);
    // a held the number 1; a write below it drops the number and makes it an object.
    Set("t/a/inner", "x");
    EXPECT_EQ(ValueAt("t/a"), json({{"inner", "x"}}));
    Set("t", {{"only", true}});
    EXPECT_EQ(ValueAt("t"), json({{"only", true}}));
}

TEST_P(CloudDatabaseBackends, ArraysReadBackAsArraysAndRawJsonIsStoredAsItsValue) {
    Set("t/list", json::array({"a", "b", "c"}));
    EXPECT_EQ(ValueAt("t/list"), json::array({"a", "b", "c"}));
    // The text is parsed and stored as a tree, so Monday can be read as a node of its own.
    ASSERT_TRUE(Await(At("t/raw").SetRawJsonValueAsync(R"({"Monday":"Alegría_12/04/2021 00:00:00","Tuesday":""})")).Ok());
    EXPECT_EQ(ValueAt("t/raw/Monday"), "Alegría_12/04/2021 00:00:00");
}

TEST_P(CloudDatabaseBackends, OrderedQueriesFollowTheRealtimeDatabaseOrder) {
    // The data is loaded once for all the cases, because the queries only read it.
    for (const auto& [path, value] : cloudcases::QueryData()) Set("q/" + path, value);
    for (const cloudcases::QueryCase& c : cloudcases::OrderedQueryCases()) {
        SCOPED_TRACE(c.name);
        DataSnapshot result = Get(c.build(At(std::string("q/") + c.node)));
        EXPECT_EQ(cloudcases::Joined(cloudcases::Keys(result)), c.expected);
        EXPECT_EQ(result.Exists(), std::string_view(c.expected) != "");
    }
}

TEST_P(CloudDatabaseBackends, IncrementsRaiseInTurnAndLeaveOtherValuesAlone) {
    // About 9.0909, so twelve raises end at 109.0909: a raise is not capped at 100.
    const float raise = (1.0f / 11.0f) * 100.0f;
    std::vector<engine::Future<double>> raises;
    // All twelve are sent before any is awaited. Their answers must still be the running totals in
    // the order of sending, each one raise above the last.
    for (int i = 0; i < 12; ++i) raises.push_back(At("p/percentageIntenseEmotions").IncrementAsync(raise));
    double expected = 0;
    for (auto& f : raises) {
        // The expected total goes through the same RaiseNumber steps, rounding included, so the
        // comparison can be exact.
        expected = platform::CloudProtocol::RaiseNumber(expected, raise);
        auto r = Await(f);
        ASSERT_TRUE(r.Ok()) << r.ErrorText();
        EXPECT_EQ(r.Value(), expected);
    }
    EXPECT_EQ(ValueAt("p/percentageIntenseEmotions").get<double>(), 109.0909);
    Set("p/name", "Ana");
    EXPECT_FALSE(Await(At("p/name").IncrementAsync(1)).Ok());
    EXPECT_EQ(ValueAt("p/name"), "Ana");
    // 1e300 fits a double, so it can be set and read back, but it is far above the largest float,
    // about 3.4e38.
    Set("p/huge", 1e300);
    EXPECT_FALSE(Await(At("p/huge").IncrementAsync(1)).Ok()) << "a number no float holds is not raised";
    EXPECT_EQ(ValueAt("p/huge"), 1e300);
}

// The names end in /Embedded or /Remote instead of /0 and /1, so a failure tells its backend.
INSTANTIATE_TEST_SUITE_P(EveryBackend, CloudDatabaseBackends, ::testing::Values(Backend::Embedded, Backend::Remote),
                         [](const auto& info) { return info.param == Backend::Embedded ? "Embedded" : "Remote"; });

} // namespace
} // namespace halden::testing
