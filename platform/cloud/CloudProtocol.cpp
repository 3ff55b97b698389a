/*
 * Converts queries and snapshots to JSON and back, and does the arithmetic of an increment. The
 * writers leave out optional parts that are unset; the readers take an absent optional part as
 * unset and answer a malformed one with a Failure that says what is wrong. RaiseNumber stands
 * apart from the rest and passes its sum through text to settle on a short decimal.
 */
#include "platform/cloud/CloudProtocol.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace platform {

using engine::Result;

namespace {
const char* OrderName(QueryOrder o) {
    switch (o) {
    case QueryOrder::Unordered: return "unordered";
    case QueryOrder::Key: return "key";
    case QueryOrder::Value: return "value";
    case QueryOrder::Child: return "child";
    }
    return "unordered";
}

nlohmann::json BoundToJson(const QueryBound& b) {
    nlohmann::json j = {{"value", b.value}};
    // Written only when set, so that a bound without a key does not read back as one with an empty
    // key.
    if (b.key) j["key"] = *b.key;
    return j;
}

Result<QueryBound> BoundFromJson(const nlohmann::json& j) {
    if (!j.is_object() || !j.contains("value")) return Result<QueryBound>::Failure("a query bound needs a value");
    QueryBound b{.value = j["value"]};
    // Null is a legal bound, which is why a missing value is caught by contains above and not by a
    // test for null.
    if (!(b.value.is_null() || b.value.is_boolean() || b.value.is_number() || b.value.is_string()))
        return Result<QueryBound>::Failure("a query bound is null, a bool, a number or a text");
    if (auto k = j.find("key"); k != j.end()) {
        if (!k->is_string()) return Result<QueryBound>::Failure("a bound's key is a text");
        b.key = k->get<std::string>();
    }
    return b;
}

Result<std::optional<size_t>> LimitFromJson(const nlohmann::json& j, const char* name) {
    auto it = j.find(name);
    if (it == j.end()) return std::optional<size_t>();
    // Parsing gives a non-negative integer the unsigned type, so 3 passes while 0, -1, 3.0 and a
    // text fail. An absent limit has already returned as a success holding no number.
    if (!it->is_number_unsigned() || it->get<uint64_t>() == 0) return Result<std::optional<size_t>>::Failure("a limit is a positive integer");
    return std::optional<size_t>(size_t(it->get<uint64_t>()));
}
} // namespace

nlohmann::json CloudProtocol::QueryToJson(const QueryParams& p) {
    nlohmann::json j = {{"order", OrderName(p.order)}};
    // The first character of the path's text is dropped, so /a/b goes out as a/b.
    if (p.order == QueryOrder::Child) j["member"] = p.member.String().empty() ? "" : p.member.String().substr(1);
    if (p.start) j["start"] = BoundToJson(*p.start);
    if (p.end) j["end"] = BoundToJson(*p.end);
    if (p.limitToFirst) j["limitToFirst"] = *p.limitToFirst;
    if (p.limitToLast) j["limitToLast"] = *p.limitToLast;
    return j;
}

Result<QueryParams> CloudProtocol::QueryFromJson(const nlohmann::json& j) {
    if (!j.is_object()) return Result<QueryParams>::Failure("a query is an object");
    QueryParams p;
    auto named = j.find("order");
    if (named != j.end() && !named->is_string()) return Result<QueryParams>::Failure("a query's order is a text");
    // A missing order reads as unordered, so an empty object is a valid query without bounds or
    // limits.
    const std::string order = named == j.end() ? std::string("unordered") : named->get<std::string>();
    if (order == "unordered") p.order = QueryOrder::Unordered;
    else if (order == "key") p.order = QueryOrder::Key;
    else if (order == "value") p.order = QueryOrder::Value;
    else if (order == "child") p.order = QueryOrder::Child;
    else return Result<QueryParams>::Failure("unknown query order");
    if (p.order == QueryOrder::Child) {
        auto m = j.find("member");
        if (m == j.end() || !m->is_string()) return Result<QueryParams>::Failure("an order by child names its member");
        auto path = DatabasePath::Parse(m->get<std::string>());
        // An empty member would sort by the child itself, which the value order already covers.
        if (!path.Ok() || path.Value().IsRoot()) return Result<QueryParams>::Failure("the member is not a valid path");
        p.member = path.Value();
    }
    // Each slot points at an optional inside p, so one loop fills both bounds, and an absent one
    // stays unset.
    for (auto [name, slot] : {std::pair{"start", &p.start}, std::pair{"end", &p.end}}) {
        auto it = j.find(name);
        if (it == j.end()) continue;
        auto b = BoundFromJson(*it);
        if (!b.Ok()) return Result<QueryParams>::Failure(b.ErrorText());
        *slot = b.Value();
    }
    auto first = LimitFromJson(j, "limitToFirst");
    auto last = LimitFromJson(j, "limitToLast");
    // When both limits are malformed, the error of limitToFirst is the one reported.
    if (!first.Ok() || !last.Ok()) return Result<QueryParams>::Failure(first.Ok() ? last.ErrorText() : first.ErrorText());
    p.limitToFirst = first.Value();
    p.limitToLast = last.Value();
    // ChildOrder::Select would apply two limits one after the other, so a pair is turned away
    // here.
    if (p.limitToFirst && p.limitToLast) return Result<QueryParams>::Failure("a query has one limit at most");
    return p;
}

nlohmann::json CloudProtocol::SnapshotToJson(const std::string& key, const nlohmann::json& stored, const std::vector<std::string>& order) {
    nlohmann::json j = {{"key", key}, {"value", stored}};
    // An empty order is left out, and SnapshotFromJson turns its absence back into an empty list.
    if (!order.empty()) j["order"] = order;
    return j;
}

Result<DataSnapshot> CloudProtocol::SnapshotFromJson(const nlohmann::json& j) {
    if (!j.is_object() || !j.contains("value")) return Result<DataSnapshot>::Failure("the service's answer is not a snapshot");
    std::vector<std::string> order;
    if (auto it = j.find("order"); it != j.end()) {
        if (!it->is_array()) return Result<DataSnapshot>::Failure("the service's answer has a bad order");
        // Entries that are not texts are skipped, whereas an order that is not an array fails the
        // whole snapshot.
        for (const auto& k : *it)
            if (k.is_string()) order.push_back(k.get<std::string>());
    }
    // Stays empty when the answer names no key.
    std::string key;
    if (auto it = j.find("key"); it != j.end()) {
        if (!it->is_string()) return Result<DataSnapshot>::Failure("the service's answer has a bad key");
        key = it->get<std::string>();
    }
    return DataSnapshot(std::move(key), j.at("value"), std::move(order));
}

double CloudProtocol::RaiseNumber(double current, float amount) {
    // Raising 0.1 by 0.2 gives a float that widens to about 0.30000001. Seven digits print it as
    // 0.3, and reading the shortest text back as a double returns 0.3 without the float's tail.
    const float raised = float(current) + amount;
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", double(raised));
    const float rounded = std::strtof(text, nullptr);
    char shortest[32];
    auto r = std::to_chars(shortest, shortest + sizeof shortest, rounded);
    // to_chars writes no terminating zero, so the text is copied into a string before strtod reads
    // it.
    return std::strtod(std::string(shortest, r.ptr).c_str(), nullptr);
}

} // namespace platform
