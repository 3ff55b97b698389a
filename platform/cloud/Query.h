#pragma once
// A read of a node's children: ordered by key, by value or by a member, within a range,
// limited to the first or last few. Built by chaining on a DatabaseReference:
//
//   users.OrderByChild("userId").StartAt(cleanMail).LimitToFirst(10).GetValueAsync()
//
// Queries are values: each call returns a new query and leaves the old one as it was.
// The order (ChildOrder.h): missing or null, false, true, numbers, strings, objects; ties by
// key. Bounds are inclusive; StartAt(v, key) skips the children equal to v whose key is
// before `key`. With OrderByKey the bounds are keys (strings).
//
// Ordering twice, setting a bound or a limit twice, both limits, or a zero limit is a
// programmer error (asserted). A member path or a bound that is not valid makes the read fail
// with the reason.

#include "engine/core/Future.h"
#include "platform/cloud/DataSnapshot.h"
#include "platform/cloud/DatabasePath.h"
#include "platform/cloud/QueryParams.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace platform {

class CloudDatabase;
class DatabaseReference;

class Query {
public:
    // A query of no database: every read fails.
    Query() = default;

    Query OrderByChild(std::string_view memberPath) const;
    Query OrderByKey() const;
    Query OrderByValue() const;
    Query StartAt(nlohmann::json value) const;
    Query StartAt(nlohmann::json value, std::string_view childKey) const;
    Query EndAt(nlohmann::json value) const;
    Query EndAt(nlohmann::json value, std::string_view childKey) const;
    Query EqualTo(nlohmann::json value) const;
    Query EqualTo(nlohmann::json value, std::string_view childKey) const;
    Query LimitToFirst(size_t count) const;
    Query LimitToLast(size_t count) const;

    // Answers on the main thread (Future.h) with the node, or with the children the query
    // selects (listed in its order by DataSnapshot::Children()).
    engine::Future<DataSnapshot> GetValueAsync() const;

    // The node this query reads from, without ordering, range or limits.
    DatabaseReference GetReference() const;
    const QueryParams& Params() const { return params_; }
    // Empty when the query can run; otherwise why its operations fail.
    const std::string& Problem() const { return problem_.empty() ? queryProblem_ : problem_; }

protected:
    Query(std::shared_ptr<CloudDatabase> database, DatabasePath path, std::string key, std::string problem)
        : database_(std::move(database)), path_(std::move(path)), key_(std::move(key)), problem_(std::move(problem)) {}

    // The first problem wins: it is the one the app's code made first.
    void AddProblem(std::string problem) {
        if (problem_.empty()) problem_ = std::move(problem);
    }
    void AddQueryProblem(std::string problem) {
        if (queryProblem_.empty()) queryProblem_ = std::move(problem);
    }
    // Why an operation cannot run now; empty when it can.
    std::string Blocker() const;

    std::shared_ptr<CloudDatabase> database_;
    DatabasePath path_;
    std::string key_;
    QueryParams params_;
    std::string problem_;      // in the path: every operation fails with it
    std::string queryProblem_; // in how the query was built: its reads fail with it

private:
    Query WithBound(std::optional<QueryBound> QueryParams::*which, nlohmann::json value,
                    std::optional<std::string> childKey) const;
    Query Ordered(QueryOrder order) const;
};

} // namespace platform
