/*
 * Pairs a fixed set of nodes with a table of queries and the keys they must return, without
 * opening a database itself. A test writes the nodes from QueryData, runs the build function of a
 * case on a reference to its node, and compares the keys of the result, flattened by Keys and
 * Joined, with the expected text. Data and table belong together: a child added to the data can
 * change the answers of several cases. The order behind the answers is no value, false, true,
 * numbers, strings, objects, with ties settled by key.
 */
#pragma once
// Cases that every backend of the cloud JSON database must answer alike (the embedded one here,
// the remote one against the cloud service in tests/server): the ordering of queries over mixed
// data, as realtime databases order it.

#include "platform/cloud/DataSnapshot.h"
#include "platform/cloud/DatabaseReference.h"
#include "platform/cloud/Query.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace cloudcases {

using nlohmann::json;
using platform::DatabaseReference;
using platform::DataSnapshot;
using platform::Query;

inline std::vector<std::string> Keys(const DataSnapshot& snapshot) {
    std::vector<std::string> keys;
    for (const DataSnapshot& child : snapshot.Children()) keys.push_back(child.Key());
    return keys;
}

// The separator goes in front of a key once the text holds something, so no space trails at the
// end. No key in the query data contains a space, so the joined text still tells the keys apart.
inline std::string Joined(const std::vector<std::string>& keys) {
    std::string text;
    for (const auto& k : keys) text += (text.empty() ? "" : " ") + k;
    return text;
}

// Mixed members "v": missing (e, f, m), false, true, numbers with a four-way tie at 3, strings
// with accents and capitals, an object; and keys that read as integers.
inline json MixedScores() {
    // Child m is a bare number and so has no member v; it sorts with e and f. The integer 3 and
    // the float 3.0 count as equal, which leaves a, g, 10 and 2 to be ordered by key: 2, 10, a, g,
    // since integer keys go first and by number.
    return {
        {"a", {{"v", 3}}},          {"b", {{"v", "x"}}},       {"c", {{"v", true}}},
        {"d", {{"v", false}}},      {"e", {{"w", 1}}},         {"f", {{"v", nullptr}, {"w", 2}}},
        {"g", {{"v", 3.0}}},        {"h", {{"v", -1.5}}},      {"i", {{"v", "Ángel"}}},
        {"j", {{"v", "Zoe"}}},      {"k", {{"v", "zoé"}}},     {"l", {{"v", {{"deep", 1}}}}},
        {"m", 7},                   {"10", {{"v", 3}}},        {"2", {{"v", 3}}},
        {"n", {{"v", "é"}}},        {"o", {{"v", 1e3}}},       {"p", {{"v", "z"}}},
    };
}

// The nodes the query cases read, by relative path.
inline std::vector<std::pair<std::string, json>> QueryData() {
    // These paths do not overlap, so they can be written in any order. In leaves, 1 and 1.0 tie
    // and b precedes g by key; in people, p3 has no info/age and therefore comes first.
    return {
        {"scores", MixedScores()},
        {"leaves", {{"a", "b"}, {"b", 1}, {"c", true}, {"d", {{"x", 1}}}, {"e", -5}, {"f", "A"}, {"g", 1.0}}},
        {"people", {{"p1", {{"info", {{"age", 30}}}}}, {"p2", {{"info", {{"age", 20}}}}}, {"p3", {{"name", "x"}}}, {"p4", {{"info", {{"age", 25}}}}}}},
    };
}

// One query and its answer. The pointers own nothing, so they must refer to literals or other text
// that outlives the case. The expected keys are separated by one space, exactly as Joined writes
// them.
struct QueryCase {
    const char* name;
    const char* node;
    std::function<Query(const DatabaseReference&)> build;
    const char* expected;
};

inline std::vector<QueryCase> OrderedQueryCases() {
    using R = const DatabaseReference&;
    // The tie at 3 is 2, 10, a, g, so the bound (3, a) cuts off 2 and 10. Up to false the range is
    // e, f, m, d, and its last three are f, m, d, still ascending: a limit from the end does not
    // reverse the result. Starting at key 3 drops 2 but keeps 10, since integer keys compare as
    // numbers. Strings compare by code point, so Zoe comes before x and zoé before Ángel.
    return {
        {"by member", "scores", [](R r) { return r.OrderByChild("v"); }, "e f m d c h 2 10 a g o j b p k i n l"},
        {"from a number", "scores", [](R r) { return r.OrderByChild("v").StartAt(3); }, "2 10 a g o j b p k i n l"},
        {"from a number and key", "scores", [](R r) { return r.OrderByChild("v").StartAt(3, "a"); }, "a g o j b p k i n l"},
        {"up to a number", "scores", [](R r) { return r.OrderByChild("v").EndAt(3); }, "e f m d c h 2 10 a g"},
        {"up to a number and key", "scores", [](R r) { return r.OrderByChild("v").EndAt(3, "10"); }, "e f m d c h 2 10"},
        {"equal to a tie", "scores", [](R r) { return r.OrderByChild("v").EqualTo(3); }, "2 10 a g"},
        {"first of a tie", "scores", [](R r) { return r.OrderByChild("v").EqualTo(3).LimitToFirst(2); }, "2 10"},
        {"last of a tie", "scores", [](R r) { return r.OrderByChild("v").EqualTo(3).LimitToLast(2); }, "a g"},
        {"across classes", "scores", [](R r) { return r.OrderByChild("v").StartAt(true).EndAt("x"); }, "c h 2 10 a g o j b"},
        {"strings by code point", "scores", [](R r) { return r.OrderByChild("v").StartAt("Z").EndAt("zz"); }, "j b p k"},
        {"first few include missing", "scores", [](R r) { return r.OrderByChild("v").LimitToFirst(4); }, "e f m d"},
        {"last few", "scores", [](R r) { return r.OrderByChild("v").LimitToLast(3); }, "i n l"},
        {"last few reaching missing", "scores", [](R r) { return r.OrderByChild("v").EndAt(false).LimitToLast(3); }, "f m d"},
        {"from null", "scores", [](R r) { return r.OrderByChild("v").StartAt(nullptr); }, "e f m d c h 2 10 a g o j b p k i n l"},
        {"up to null", "scores", [](R r) { return r.OrderByChild("v").EndAt(nullptr); }, "e f m"},
        {"null and key", "scores", [](R r) { return r.OrderByChild("v").EqualTo(nullptr, "f"); }, "f"},
        {"from null and key", "scores", [](R r) { return r.OrderByChild("v").StartAt(nullptr, "f").LimitToFirst(3); }, "f m d"},
        {"equal to false", "scores", [](R r) { return r.OrderByChild("v").EqualTo(false); }, "d"},
        {"integer bound meets float", "scores", [](R r) { return r.OrderByChild("v").StartAt(1000).LimitToFirst(2); }, "o j"},
        {"accented string", "scores", [](R r) { return r.OrderByChild("v").EqualTo("é"); }, "n"},
        {"nothing matches", "scores", [](R r) { return r.OrderByChild("v").EqualTo("absent"); }, ""},
        {"limit above the count", "scores", [](R r) { return r.OrderByChild("v").LimitToLast(30); }, "e f m d c h 2 10 a g o j b p k i n l"},
        {"by key", "scores", [](R r) { return r.OrderByKey(); }, "2 10 a b c d e f g h i j k l m n o p"},
        {"key range", "scores", [](R r) { return r.OrderByKey().StartAt("b").EndAt("e"); }, "b c d e"},
        {"first keys", "scores", [](R r) { return r.OrderByKey().LimitToFirst(3); }, "2 10 a"},
        {"last keys", "scores", [](R r) { return r.OrderByKey().LimitToLast(2); }, "o p"},
        {"from an integer key", "scores", [](R r) { return r.OrderByKey().StartAt("3").EndAt("b"); }, "10 a b"},
        {"limit without order", "scores", [](R r) { return r.LimitToFirst(2); }, "2 10"},
        {"by value", "leaves", [](R r) { return r.OrderByValue(); }, "c e b g f a d"},
        {"value range", "leaves", [](R r) { return r.OrderByValue().StartAt(1).EndAt("A"); }, "b g f"},
        {"value and key", "leaves", [](R r) { return r.OrderByValue().EqualTo(1, "g"); }, "g"},
        {"last values", "leaves", [](R r) { return r.OrderByValue().LimitToLast(2); }, "a d"},
        {"nested member", "people", [](R r) { return r.OrderByChild("info/age"); }, "p3 p2 p4 p1"},
        {"nested member range", "people", [](R r) { return r.OrderByChild("info/age").StartAt(21).LimitToFirst(1); }, "p4"},
        {"a leaf has no children", "scores/m", [](R r) { return r.OrderByKey(); }, ""},
        {"a missing node", "nowhere", [](R r) { return r.OrderByChild("v").LimitToFirst(1); }, ""},
    };
}

} // namespace cloudcases
