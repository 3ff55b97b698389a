#pragma once
// What a query asks of a node's children: how they are ordered, where the range starts and
// ends, and how many are kept. Built by Query (Query.h); read by the database backends and by
// ChildOrder, which applies it to a node in memory.

#include "platform/cloud/DatabasePath.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>

namespace platform {

enum class QueryOrder {
    Unordered, // children in key order, as with OrderByKey
    Key,
    Value,
    Child, // by the member at `member` of each child
};

// A range end. `value` is null, a bool, a number or a string (a string for key order).
// `key` breaks ties among children whose ordered value equals `value`.
struct QueryBound {
    nlohmann::json value;
    std::optional<std::string> key;
};

struct QueryParams {
    QueryOrder order = QueryOrder::Unordered;
    DatabasePath member;
    std::optional<QueryBound> start;
    std::optional<QueryBound> end;
    std::optional<size_t> limitToFirst;
    std::optional<size_t> limitToLast;

    // A read of the whole node, with no ordering, range or limit.
    bool IsWholeNode() const {
        return order == QueryOrder::Unordered && !start && !end && !limitToFirst && !limitToLast;
    }
};

} // namespace platform
