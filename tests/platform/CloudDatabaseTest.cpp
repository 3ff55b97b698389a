/*
 * Checks the embedded cloud database against a real file in a temporary folder, and the push key
 * generator on its own. The fixture opens a fresh database for a test; its helpers start an
 * asynchronous operation, wait for the answer and report a failure, so most tests read as plain
 * writes followed by reads. Tests about persistence or damage release the database, touch the file
 * if needed, and open it again. Others inject delays or failures to separate the moment an
 * operation takes effect from the moment its answer arrives. Indexed queries are compared both
 * with a fixed table and with an in-memory ordering.
 */
#include "platform/cloud/ChildOrder.h"
#include "platform/cloud/CloudValue.h"
#include "platform/cloud/DatabaseReference.h"
#include "platform/cloud/EmbeddedCloudDatabase.h"
#include "platform/cloud/PushKey.h"
#include "platform/system/SetAsideFiles.h"

#include "CloudDatabaseCases.h"
#include "TestSupport.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <thread>

using namespace std::chrono_literals;
using nlohmann::json;
using platform::ChildOrder;
using platform::CloudValue;
using platform::DatabaseReference;
using platform::DataSnapshot;
using platform::EmbeddedCloudDatabase;
using platform::FaultInjection;
using platform::PushKey;
using platform::Query;
using testsupport::Await;
using testsupport::DrainUntil;
using testsupport::TempFolder;
using cloudcases::Joined;
using cloudcases::Keys;


// The folder is declared before the database, so the database is destroyed first and its file is
// closed before the folder goes away.
class EmbeddedCloudDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainThread::Clear();
        // Answers are delivered on the main thread, and the tests wait for them by draining from
        // here, so the thread that runs the test has to be the one marked.
        engine::MainThread::MarkCurrentThreadAsMain();
        Open();
    }

    // Also called by tests in mid-course to reopen the same file. They reset db first, so the old
    // instance has let go of the file before the new one reads it.
    void Open() {
        auto opened = EmbeddedCloudDatabase::Open({.file = folder / "cloud.db"});
        ASSERT_TRUE(opened) << opened.ErrorText();
        db = opened.Value();
    }

    DataSnapshot Get(const Query& query) {
        auto result = Await(query.GetValueAsync());
        // EXPECT is used because ASSERT needs a function that returns void. After a failure an
        // empty snapshot is returned, so the test goes on to its own checks without asking a
        // failed result for its value.
        EXPECT_TRUE(result) << result.ErrorText();
        return result ? result.Value() : DataSnapshot();
    }

    json ValueAt(std::string_view path) { return Get(db->Reference(path)).Value(); }

    void Set(const DatabaseReference& reference, const json& value) {
        auto result = Await(reference.SetValueAsync(value));
        // A failed ASSERT leaves this helper but not the test that called it; the test is marked
        // as failed and carries on.
        ASSERT_TRUE(result) << result.ErrorText();
    }

    TempFolder folder;
    std::shared_ptr<EmbeddedCloudDatabase> db;
};

// --- Reading and writing ---------------------------------------------------------------------

TEST_F(EmbeddedCloudDatabaseTest, AReadAnswersWithWhatWasSet) {
    // The last number is 2^53 + 1, which a double cannot hold: it would come back as
    // 9007199254740992. It shows that integers are not stored by way of a double.
    const json cases[] = {"Lucía", 42, -7.25, true, false, json{{"userName", "Ana"}, {"percentage", 12.5}},
                          json{{"a", {{"b", {{"c", "deep"}}}}}}, 9007199254740993LL};
    for (const json& value : cases) {
        SCOPED_TRACE(value.dump());
        Set(db->Reference("game_users/u1/field"), value);
        DataSnapshot snapshot = Get(db->Reference("game_users/u1/field"));
        EXPECT_TRUE(snapshot.Exists());
        EXPECT_EQ(snapshot.Key(), "field");
        EXPECT_EQ(snapshot.Value(), value);
        EXPECT_EQ(snapshot.GetRawJsonValue(), value.dump());
    }
}

TEST_F(EmbeddedCloudDatabaseTest, AMissingNodeReadsAsNotExisting) {
    DataSnapshot snapshot = Get(db->Reference("game_users/nobody"));
    EXPECT_FALSE(snapshot.Exists());
    EXPECT_EQ(snapshot.Key(), "nobody");
    EXPECT_TRUE(snapshot.Value().is_null());
    EXPECT_EQ(snapshot.GetRawJsonValue(), "null");
    EXPECT_EQ(snapshot.ChildrenCount(), 0u);
}

TEST_F(EmbeddedCloudDatabaseTest, SnapshotsGiveChildrenInKeyOrderAndNestedChildren) {
    // The keys -1, 2 and 10 read as integers and go first, by number. 007 does not, because of its
    // leading zeros, so it is ordered as text: 0 before A before b.
    Set(db->Root(), {{"n", {{"b", 1}, {"10", 2}, {"2", 3}, {"-1", 4}, {"007", 5}, {"A", {{"x", "y"}}}}}});
    DataSnapshot snapshot = Get(db->Reference("n"));
    EXPECT_EQ(Joined(Keys(snapshot)), "-1 2 10 007 A b");
    EXPECT_EQ(snapshot.ChildrenCount(), 6u);
    EXPECT_EQ(snapshot.Child("A/x").Value(), "y");
    EXPECT_EQ(snapshot.Child("A/x").Key(), "x");
    EXPECT_FALSE(snapshot.Child("A/nothing").Exists());
    // Asking for a child of a leaf is allowed and gives a snapshot that does not exist, as with a
    // missing name.
    EXPECT_FALSE(snapshot.Child("b/below-a-leaf").Exists());
    EXPECT_TRUE(snapshot.HasChild("007"));
}

TEST_F(EmbeddedCloudDatabaseTest, NullAndEmptyObjectsDeleteAndEmptyParentsDisappear) {
    Set(db->Reference("a/b/c"), 1);
    Set(db->Reference("a/x"), 2);
    Set(db->Reference("a/b/c"), nullptr);
    EXPECT_EQ(ValueAt("a"), json({{"x", 2}})) << "b lost its last child";

    // An empty object deletes just as null does. Here x was the last child of a, so a disappears
    // as well, and then the root has nothing left.
    Set(db->Reference("a/x"), json::object());
    EXPECT_FALSE(Get(db->Reference("a")).Exists());
    EXPECT_FALSE(Get(db->Root()).Exists());

    // The same rule holds inside a value: the empty object and the null are dropped on the way in,
    // and their sibling is stored.
    Set(db->Reference("k"), {{"empty", json::object()}, {"none", nullptr}, {"kept", 1}});
    EXPECT_EQ(ValueAt("k"), json({{"kept", 1}}));
}

TEST_F(EmbeddedCloudDatabaseTest, SetReplacesTheWholeNodeAndUpdateOnlyTheNamedChildren) {
    Set(db->Reference("u"), {{"name", "Ana"}, {"age", 20}, {"avatar", {{"hair", "red"}, {"eyes", "blue"}}}});
    // The update names a path into avatar, so hair changes and eyes stays; naming avatar itself
    // would have replaced both. The null removes name, and new is created as the parent of deep.
    ASSERT_TRUE(Await(db->Reference("u").UpdateChildrenAsync(
        {{"age", 21}, {"avatar/hair", "black"}, {"name", nullptr}, {"new/deep", true}})));
    EXPECT_EQ(ValueAt("u"), json({{"age", 21}, {"avatar", {{"hair", "black"}, {"eyes", "blue"}}}, {"new", {{"deep", true}}}}));

    Set(db->Reference("u"), {{"only", 1}});
    EXPECT_EQ(ValueAt("u"), json({{"only", 1}}));

    ASSERT_TRUE(Await(db->Reference("u").RemoveValueAsync()));
    EXPECT_FALSE(Get(db->Reference("u")).Exists());
}

TEST_F(EmbeddedCloudDatabaseTest, AnUpdateWithPathsWithinOneAnotherFailsAndChangesNothing) {
    Set(db->Reference("u"), {{"a", 1}});
    // The path a/b lies inside a, so the two entries would contradict each other. The whole update
    // is refused, and the unchanged 1 below shows that the first entry was not applied either.
    auto result = Await(db->Reference("u").UpdateChildrenAsync({{"a", 2}, {"a/b", 3}}));
    ASSERT_FALSE(result);
    EXPECT_NE(result.ErrorText().find("within one another"), std::string::npos) << result.ErrorText();
    EXPECT_EQ(ValueAt("u"), json({{"a", 1}}));
    // Names that only share a prefix are not nested.
    EXPECT_TRUE(Await(db->Reference("u").UpdateChildrenAsync({{"a", 2}, {"a b", 3}, {"ab/c", 4}})));
}

TEST_F(EmbeddedCloudDatabaseTest, WritingBelowALeafTurnsItIntoAnObject) {
    // A node holds either a value or children. Writing day below the string discards the string,
    // and nothing of it remains beside the new child.
    Set(db->Reference("u/dateLogin"), "yesterday");
    Set(db->Reference("u/dateLogin/day"), 3);
    EXPECT_EQ(ValueAt("u"), json({{"dateLogin", {{"day", 3}}}}));
    // Removing below a leaf changes nothing.
    Set(db->Reference("u/name"), "Ana");
    Set(db->Reference("u/name/first"), nullptr);
    EXPECT_EQ(ValueAt("u/name"), "Ana");
}

TEST_F(EmbeddedCloudDatabaseTest, SiblingsWhoseNamesShareAPrefixAreNotTouched) {
    // In byte order a space and a hyphen come before the slash and the letter b after it. The
    // siblings therefore lie on both sides of the paths that start with a/, and a deletion by too
    // wide a range would take some of them along.
    Set(db->Root(), {{"a", {{"x", 1}}}, {"a b", 2}, {"a-c", {{"y", 3}}}, {"ab", 4}});
    Set(db->Reference("a"), nullptr);
    EXPECT_EQ(ValueAt(""), json({{"a b", 2}, {"a-c", {{"y", 3}}}, {"ab", 4}}));
}

TEST_F(EmbeddedCloudDatabaseTest, RawJsonIsStoredAsItsValueAndInvalidTextFailsWithoutChanges) {
    const DatabaseReference histogram = db->Reference("game_users/u1/DaysHistogram");
    ASSERT_TRUE(Await(histogram.SetRawJsonValueAsync(R"({"Monday":"Alegría","Tuesday":""})")));
    EXPECT_EQ(ValueAt("game_users/u1/DaysHistogram"), json({{"Monday", "Alegría"}, {"Tuesday", ""}}));

    // Truncated text, single quotes, an unclosed array and a cut-off literal must be refused
    // before anything is written, so the value set above is still there afterwards.
    for (const char* text : {"{\"Monday\":", "", "{'single':1}", "[1,2", "nul"}) {
        SCOPED_TRACE(text);
        auto result = Await(histogram.SetRawJsonValueAsync(text));
        ASSERT_FALSE(result);
        EXPECT_NE(result.ErrorText().find("not valid JSON"), std::string::npos) << result.ErrorText();
    }
    EXPECT_EQ(ValueAt("game_users/u1/DaysHistogram/Monday"), "Alegría");
}

TEST_F(EmbeddedCloudDatabaseTest, InvalidChildNamesFailTheOperation) {
    const char* names[] = {"", "a.b", "a#b", "$key", "a[0]", "x]", "a//b", "/a", "a/", "tab\there"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // Making a reference with a bad name does not fail at once: the reference is marked
        // invalid, and the problem surfaces in the result of each operation started from it.
        DatabaseReference bad = db->Root().Child(name);
        EXPECT_FALSE(bad.IsValid());
        EXPECT_FALSE(Await(bad.SetValueAsync(1)));
        EXPECT_FALSE(Await(bad.GetValueAsync()));
        EXPECT_FALSE(Await(bad.Child("below").RemoveValueAsync())) << "references made from it carry the problem";
        // The bad name sits one level down, next to nothing else that is wrong, so the check has
        // to walk the whole value and not just its top members.
        EXPECT_FALSE(Await(db->Root().SetValueAsync({{"ok", {{name, 1}}}}))) << "inside a value";
        EXPECT_FALSE(Await(db->Root().UpdateChildrenAsync({{name, 1}}))) << "as an update path";
        EXPECT_FALSE(Await(db->Root().OrderByChild(name).GetValueAsync())) << "as a query member";
    }
    EXPECT_FALSE(Get(db->Root()).Exists()) << "nothing was written";
}

TEST_F(EmbeddedCloudDatabaseTest, ValuesThatCannotBeStoredFail) {
    // NaN and infinity have no form in JSON, the bytes ff fe are not valid UTF-8, and binary is a
    // type of the library that JSON text cannot express.
    const json cases[] = {std::nan(""), std::numeric_limits<double>::infinity(), std::string("\xff\xfe"),
                          json::binary({1, 2})};
    for (const json& value : cases) EXPECT_FALSE(Await(db->Reference("x").SetValueAsync(value)));
    // Wraps the number in 40 objects, one inside the other, which is deeper than the database
    // accepts.
    json deep = 1;
    for (int i = 0; i < 40; ++i) deep = json{{"d", deep}};
    EXPECT_FALSE(Await(db->Reference("x").SetValueAsync(deep)));
    EXPECT_FALSE(Await(db->Root().SetValueAsync("a leaf at the root")));
}

TEST_F(EmbeddedCloudDatabaseTest, ArraysReadBackAsArraysAndSparseOnesAsObjects) {
    // An array is kept as children named by their index, which is why list/1 can be read and
    // deleted by path. With 0 and 2 left, two of three places are filled and an array with a null
    // in the gap comes back; with 0 and 7, two of eight are filled and an object comes back.
    Set(db->Reference("list"), json::array({"a", "b", "c"}));
    EXPECT_EQ(ValueAt("list"), json::array({"a", "b", "c"}));
    EXPECT_EQ(ValueAt("list/1"), "b");
    Set(db->Reference("list/1"), nullptr);
    EXPECT_EQ(ValueAt("list"), json::array({"a", nullptr, "c"}));
    Set(db->Reference("sparse"), {{"0", 1}, {"7", 2}});
    EXPECT_EQ(ValueAt("sparse"), json({{"0", 1}, {"7", 2}}));
}

TEST_F(EmbeddedCloudDatabaseTest, TheTreeSurvivesReopening) {
    Set(db->Reference("game_users/u1"), {{"userName", "Ana"}, {"logins", 0}, {"percentageHardSituations", 10.0}});
    db.reset();
    Open();
    EXPECT_EQ(ValueAt("game_users/u1"), json({{"userName", "Ana"}, {"logins", 0}, {"percentageHardSituations", 10.0}}));
    // The comparison above treats 10.0 and 10 as equal, so the kind of number has to be checked
    // separately to see that a float stays a float on disk.
    EXPECT_TRUE(ValueAt("game_users/u1/percentageHardSituations").is_number_float());
    EXPECT_TRUE(ValueAt("game_users/u1/logins").is_number_integer());
}

TEST_F(EmbeddedCloudDatabaseTest, ADamagedFileIsSetAsideAndAnEmptyTreeStarts) {
    db.reset();
    {
        std::ofstream out(folder / "cloud.db", std::ios::binary | std::ios::trunc);
        out << std::string(5000, '#');
    }
    // The capture starts before the opening, since that is when the damage is found and the single
    // error is logged.
    engine::LogCapture log;
    Open();
    EXPECT_EQ(log.Messages(engine::LogLevel::Error).size(), 1u);
    EXPECT_FALSE(Get(db->Root()).Exists());
    Set(db->Reference("a"), 1);
    EXPECT_EQ(ValueAt("a"), 1);
}

TEST_F(EmbeddedCloudDatabaseTest, GarbageInsideAPageIsFoundAtOpeningAndTheFileSetAside) {
    // Enough users to make the file reach well past the place that is overwritten below.
    for (int i = 0; i < 200; ++i) Set(db->Reference("game_users/u" + std::to_string(i) + "/userName"), std::string(60, 'n'));
    db.reset();
    // The list of files set aside is shared by the whole process, and other tests add to it.
    // Clearing it here makes the count of one below hold whichever tests ran before.
    platform::SetAsideFiles::Clear();
    {
        // 200 bytes over a page inside the file: the file header stays valid, so only a
        // check of the file's contents notices.
        std::fstream out(folder / "cloud.db", std::ios::binary | std::ios::in | std::ios::out);
        // This is byte 20480. The stream was opened for reading and writing, which leaves the rest
        // of the file as it was; opening it for writing alone would empty it.
        out.seekp(5 * 4096);
        out << std::string(200, '\xA5');
    }
    engine::LogCapture log;
    Open();
    EXPECT_EQ(log.Messages(engine::LogLevel::Error).size(), 1u);
    auto aside = platform::SetAsideFiles::All();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(aside[0].original, folder / "cloud.db");
    EXPECT_FALSE(aside[0].restoredFromCopy);
    EXPECT_TRUE(std::filesystem::exists(aside[0].aside));
    EXPECT_FALSE(Get(db->Root()).Exists());
    platform::SetAsideFiles::Clear();
}

TEST_F(EmbeddedCloudDatabaseTest, PushMakesAChildWithANewChronologicalKey) {
    DatabaseReference users = db->Reference("game_users");
    DatabaseReference first = users.Push();
    DatabaseReference second = users.Push();
    EXPECT_EQ(first.Key().size(), 20u);
    EXPECT_LT(first.Key(), second.Key());
    EXPECT_EQ(first.Parent(), users);
    // Written in the opposite order to their making, so the order read back can come from the keys
    // alone and not from the time of writing.
    Set(second, "b");
    Set(first, "a");
    EXPECT_EQ(Joined(Keys(Get(users))), first.Key() + " " + second.Key());
}

TEST_F(EmbeddedCloudDatabaseTest, AReferenceOfNoDatabaseFails) {
    // Without a database there is nobody to carry out the work, yet the calls still return a
    // future that ends in a failure, and so do references derived from this one.
    DatabaseReference none;
    EXPECT_FALSE(Await(none.GetValueAsync()));
    EXPECT_FALSE(Await(none.Child("a").SetValueAsync(1)));
    EXPECT_FALSE(Await(none.Push().SetValueAsync(1)));
}

// --- Ordered queries -------------------------------------------------------------------------


TEST_F(EmbeddedCloudDatabaseTest, OrderedQueriesFollowTheRealtimeDatabaseOrder) {
    for (const auto& [path, value] : cloudcases::QueryData()) Set(db->Reference(path), value);
    const std::vector<cloudcases::QueryCase> cases = cloudcases::OrderedQueryCases();
    for (const cloudcases::QueryCase& c : cases) {
        SCOPED_TRACE(c.name);
        DataSnapshot result = Get(c.build(db->Reference(c.node)));
        EXPECT_EQ(Joined(Keys(result)), c.expected);
        // A query that selects nothing gives a snapshot that does not exist, even where the node
        // itself does: scores/m holds 7, but it has no children to select. The key is still that
        // of the node asked for.
        EXPECT_EQ(result.Exists(), std::string_view(c.expected) != "");
        EXPECT_EQ(result.Key(), db->Reference(c.node).Key());
    }
}

TEST_F(EmbeddedCloudDatabaseTest, AQueryResultHoldsTheSelectedChildrenWithTheirValues) {
    Set(db->Reference("scores"), cloudcases::MixedScores());
    // From (3, a) the order runs a, g, o and on, and the limit keeps the first two. Both come back
    // with their full content, and g keeps its float.
    DataSnapshot result = Get(db->Reference("scores").OrderByChild("v").StartAt(3, "a").LimitToFirst(2));
    EXPECT_EQ(result.Value(), json({{"a", {{"v", 3}}}, {"g", {{"v", 3.0}}}}));
    EXPECT_EQ(result.ChildrenCount(), 2u);
    EXPECT_EQ(result.Children()[1].Child("v").Value(), 3.0);
}

TEST_F(EmbeddedCloudDatabaseTest, InvalidQueryBoundsFailTheRead) {
    Set(db->Reference("scores"), cloudcases::MixedScores());
    DatabaseReference scores = db->Reference("scores");
    // In key order a bound is itself a key, so a number is refused, and so is a second key to
    // settle ties, as keys have no ties. In the other orders an object or array cannot serve as a
    // bound.
    EXPECT_FALSE(Await(scores.OrderByKey().StartAt(3).GetValueAsync()));
    EXPECT_FALSE(Await(scores.OrderByKey().StartAt("a", "a").GetValueAsync()));
    EXPECT_FALSE(Await(scores.OrderByChild("v").StartAt(json{{"x", 1}}).GetValueAsync()));
    EXPECT_FALSE(Await(scores.OrderByValue().EndAt(json::array({1})).GetValueAsync()));
}

// The storage's indexed queries must agree with the in-memory reference order on any data.
TEST_F(EmbeddedCloudDatabaseTest, IndexedQueriesAgreeWithTheReferenceOrderOnRandomData) {
    // The fixed seed repeats the same data and queries on each run, so the round shown in a
    // failure can be reproduced.
    std::mt19937 random(20240611);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // The list is short on purpose of the test: many children share a value, 1 and 1.0 among them,
    // so ties and their order by key come up often.
    const json values[] = {nullptr, false, true, -2, 0, 1, 1.0, 1.5, 3, 10, "", "a", "A", "á", "b", "zz", "ñu", "Ñ"};
    auto randomValue = [&]() -> json { return values[pick(std::size(values))]; };
    auto randomKey = [&]() -> std::string {
        switch (pick(3)) {
        // Gives integers from -5 to 34. Together with the 180 keys of the letter branch and the 9
        // with a leading zero there are 229 possible keys, so some of the 250 rounds below
        // overwrite an earlier child.
        case 0: return std::to_string(pick(40) - 5);
        case 1: return std::string(1, "abcXYZ"[pick(6)]) + std::to_string(pick(30));
        default: return std::string("0") + std::to_string(pick(9)); // leading zero: not an integer
        }
    };

    json node = json::object();
    for (int i = 0; i < 250; ++i) {
        json child;
        switch (pick(10)) {
        // One child in ten is a bare value, one lacks v and one has an object there; the remaining
        // seven have a simple v. Either the child or its v may turn out null.
        case 0: child = randomValue(); break;
        case 1: child = {{"other", 1}}; break;
        case 2: child = {{"v", {{"nested", randomValue()}}}, {"w", 1}}; break;
        default: child = {{"v", randomValue()}, {"w", 1}}; break;
        }
        node[randomKey()] = child;
    }
    Set(db->Reference("r"), node);
    // The reference order works on the stored form, because the database drops nulls when writing;
    // on the raw node it could select children that were not kept.
    const json stored = CloudValue::ToStored(node).Value();

    for (int round = 0; round < 300; ++round) {
        const int order = pick(3);
        Query query = order == 0 ? db->Reference("r").OrderByKey()
                    : order == 1 ? db->Reference("r").OrderByValue()
                                 : db->Reference("r").OrderByChild("v");
        auto bound = [&]() -> std::pair<json, std::optional<std::string>> {
            // A key order bound carries no second key, since the database refuses one and the
            // round would then compare a failed read.
            if (order == 0) return {randomKey(), std::nullopt};
            json value = randomValue();
            if (pick(3) == 0) return {value, randomKey()};
            return {value, std::nullopt};
        };
        auto apply = [&](Query q, bool start) {
            auto [value, key] = bound();
            if (start) return key ? q.StartAt(value, *key) : q.StartAt(value);
            return key ? q.EndAt(value, *key) : q.EndAt(value);
        };
        // Start and end are drawn independently, so a range may be inverted; both sides then have
        // to agree on that result too. Two draws in four set no limit.
        if (pick(2) == 0) query = apply(query, true);
        if (pick(3) == 0) query = apply(query, false);
        if (int limit = pick(4); limit == 1) query = query.LimitToFirst(1 + pick(20));
        else if (limit == 2) query = query.LimitToLast(1 + pick(20));

        SCOPED_TRACE(::testing::Message() << "round " << round);
        auto expected = ChildOrder::Select(stored, query.Params());
        ASSERT_EQ(Joined(Keys(Get(query))), Joined(expected));
    }
}

TEST_F(EmbeddedCloudDatabaseTest, AnOrderedQueryWithABoundReadsOnlyTheRowsItReturns) {
    // The ids run against the keys: k0000 has user1999 and k1499 has user0500. Reading in key
    // order would therefore not come upon the wanted page early.
    json users = json::object();
    for (int i = 0; i < 2000; ++i) users[fmt::format("k{:04}", i)] = {{"id", fmt::format("user{:04}", 1999 - i)}, {"n", i}};
    Set(db->Reference("game_users"), users);

    // The counters keep adding up over the life of the database, so the cost of a single query is
    // the difference between two readings.
    const uint64_t rowsBefore = db->RowsRead();
    const uint64_t stepsBefore = db->ReadSteps();
    DataSnapshot page = Get(db->Reference("game_users").OrderByChild("id").StartAt("user0500").LimitToFirst(10));
    const uint64_t rows = db->RowsRead() - rowsBefore;
    const uint64_t steps = db->ReadSteps() - stepsBefore;
    ASSERT_EQ(page.ChildrenCount(), 10u);
    EXPECT_EQ(page.Children().front().Child("id").Value(), "user0500");
    EXPECT_EQ(page.Children().back().Child("id").Value(), "user0509");
    EXPECT_LE(rows, 10u * 3) << "10 member rows and the two rows of each child";

    const uint64_t stepsBeforeFull = db->ReadSteps();
    Get(db->Reference("game_users").OrderByChild("id"));
    const uint64_t fullSteps = db->ReadSteps() - stepsBeforeFull;
    // The bounded query has to stay under a fiftieth, or 2%, of the steps that reading all 2000
    // users takes.
    EXPECT_LT(steps * 50, fullSteps) << "the bounded query does a fraction of a full read's work";
}

// --- Answers, order and injected faults ------------------------------------------------------

TEST_F(EmbeddedCloudDatabaseTest, AnswersArriveOnTheMainThreadInTheOrderTheyComplete) {
    Set(db->Reference("x"), 0);
    // The first operation started has its answer held for 400 ms and the second for none. The read
    // therefore answers first, although the write before it has already taken effect and the read
    // sees 1.
    db->SetFaultInjection({.nextDelays = {400ms, 0ms}});
    std::vector<std::string> arrived;
    std::vector<std::thread::id> threads;
    json readValue;

    db->Reference("x").SetValueAsync(1).ThenDetached([&](const engine::Result<void>& r) {
        EXPECT_TRUE(r);
        arrived.push_back("slow write");
        threads.push_back(std::this_thread::get_id());
    });
    db->Reference("x").GetValueAsync().ThenDetached([&](const engine::Result<DataSnapshot>& r) {
        ASSERT_TRUE(r);
        readValue = r.Value().Value();
        arrived.push_back("quick read");
        threads.push_back(std::this_thread::get_id());
    });
    ASSERT_TRUE(DrainUntil([&] { return arrived.size() == 2; }));
    EXPECT_EQ(arrived, (std::vector<std::string>{"quick read", "slow write"}));
    EXPECT_EQ(readValue, 1) << "operations take effect in the order they started";
    for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(EmbeddedCloudDatabaseTest, AContinuationNeverRunsBeforeTheNextDrain) {
    auto future = db->Reference("x").GetValueAsync();
    bool ran = false;
    future.ThenDetached([&](const engine::Result<DataSnapshot>&) { ran = true; });
    ASSERT_TRUE(DrainUntil([&] { return future.IsReady(); }) || future.IsReady());
    ASSERT_TRUE(DrainUntil([&] { return ran; }));
    // Invalid references answer through the queue as well.
    bool failed = false;
    db->Root().Child("bad.name").GetValueAsync().ThenDetached([&](const engine::Result<DataSnapshot>& r) { failed = !r; });
    // The reference is known to be invalid from the start, yet the continuation must not run
    // inside the call that attaches it. Code after that call can rely on this; a single drain then
    // delivers the failure.
    EXPECT_FALSE(failed);
    engine::MainThread::Drain();
    EXPECT_TRUE(failed);
}

TEST_F(EmbeddedCloudDatabaseTest, AnInjectedFailureFailsOnlyTheNextOperationOfItsKind) {
    Set(db->Reference("x"), 1);
    // The two failures are held separately and each is used up by the first operation of its kind.
    // The write fails before the read, and the next read and write succeed again.
    db->SetFaultInjection({.failNextRead = "the network is down", .failNextWrite = "permission denied"});

    auto write = Await(db->Reference("x").SetValueAsync(2));
    ASSERT_FALSE(write);
    EXPECT_EQ(write.ErrorText(), "permission denied");
    auto read = Await(db->Reference("x").GetValueAsync());
    ASSERT_FALSE(read);
    EXPECT_EQ(read.ErrorText(), "the network is down");

    EXPECT_EQ(ValueAt("x"), 1) << "the failed write changed nothing";
    EXPECT_TRUE(Await(db->Reference("x").UpdateChildrenAsync({{"y", 3}})));
    EXPECT_EQ(ValueAt("x"), json({{"y", 3}}));
    EXPECT_FALSE(db->GetFaultInjection().failNextRead);
}

TEST_F(EmbeddedCloudDatabaseTest, ClosingTheDatabaseFinishesWhatWasStarted) {
    // With answers held for a minute, the write can be ready right after the reset only if closing
    // delivers it without waiting out the delay. Reopening then shows that it also reached the
    // file.
    db->SetFaultInjection({.latency = 60s});
    auto write = db->Reference("x").SetValueAsync("kept");
    db.reset();
    ASSERT_TRUE(write.IsReady()) << "closing delivers held answers at once";
    EXPECT_TRUE(*write.Peek());
    Open();
    EXPECT_EQ(ValueAt("x"), "kept");
}

TEST_F(EmbeddedCloudDatabaseTest, TheAppsDatabaseIsTheOneSetAtStartUp) {
    platform::CloudDatabase::SetInstance(db);
    ASSERT_EQ(platform::CloudDatabase::Instance(), db);
    Set(platform::CloudDatabase::Instance()->Reference("a"), 1);
    // The instance is shared by the process, so it is taken back here; otherwise it would still
    // point to this test's database afterwards.
    platform::CloudDatabase::SetInstance(nullptr);
    EXPECT_EQ(platform::CloudDatabase::Instance(), nullptr);
}

// --- Push keys -------------------------------------------------------------------------------

TEST(PushKey, TenThousandKeysInATightLoopIncreaseStrictly) {
    PushKey generator;
    std::string previous;
    for (int i = 0; i < 10000; ++i) {
        std::string key = generator.Next();
        ASSERT_EQ(key.size(), PushKey::kLength);
        ASSERT_EQ(key.find_first_not_of(PushKey::kAlphabet), std::string::npos) << key;
        // Many of these keys fall within the same millisecond, where the time part is equal and
        // the rest of the key has to grow.
        ASSERT_LT(previous, key) << "key " << i;
        previous = std::move(key);
    }
}

TEST(PushKey, TheFirstEightCharactersEncodeTheMilliseconds) {
    // The time is written in base 64 with eight digits, most significant first, where - is 0, the
    // character 0 is 1 and z is 63. So 64 is one 64 and no units, which gives 0 followed by - at
    // the end.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "--------"}, {1, "-------0"}, {63, "-------z"}, {64, "------0-"}, {1700000000000, "-NjEtLV-"}};
    for (auto [ms, prefix] : cases) {
        // The capture makes its own copy of ms, since a structured binding cannot be captured by
        // name before C++20.
        PushKey generator({.nowMs = [ms = ms] { return ms; }, .seed = 1});
        EXPECT_EQ(generator.Next().substr(0, 8), prefix) << ms;
    }
}

TEST(PushKey, WithinOneMillisecondOrWhenTheClockGoesBackTheKeyCountsUp) {
    int64_t now = 5000;
    PushKey generator({.nowMs = [&] { return now; }, .seed = 7});
    const std::string first = generator.Next();
    now = 4000; // the clock went back
    const std::string second = generator.Next();
    // The generator keeps to the 5000 it has already used, because a prefix made from 4000 would
    // sort before the first key.
    EXPECT_EQ(second.substr(0, 8), first.substr(0, 8));
    EXPECT_LT(first, second);
    // The successor in base 64: the trailing "z"s roll over to "-" and the digit before them grows.
    std::string expected = first;
    // Works like a carry in addition: an ending of 4zz becomes 5--. The loop stops at the time
    // part at the latest, as the last digit of 5000 there is 7 and not z.
    size_t i = expected.size() - 1;
    while (expected[i] == 'z') expected[i--] = '-';
    expected[i] = PushKey::kAlphabet[PushKey::kAlphabet.find(expected[i]) + 1];
    EXPECT_EQ(second, expected);

    now = 6000;
    const std::string third = generator.Next();
    EXPECT_LT(second.substr(0, 8), third.substr(0, 8));
}

TEST(PushKey, KeysFromTheProcessGeneratorAreUniqueAcrossThreads) {
    std::vector<std::vector<std::string>> made(4);
    std::vector<std::thread> threads;
    // The vector has its four lists from the start and does not grow, so the references held by
    // the threads stay valid. Each thread appends to its own list, and the lists are read after
    // the joins.
    for (auto& list : made)
        threads.emplace_back([&list] {
            for (int i = 0; i < 2000; ++i) list.push_back(PushKey::Generate());
        });
    for (auto& t : threads) t.join();
    std::set<std::string> all;
    for (auto& list : made) all.insert(list.begin(), list.end());
    // A set drops duplicates, so one repeated key among the 4 times 2000 would leave fewer than
    // 8000.
    EXPECT_EQ(all.size(), 8000u);
}
