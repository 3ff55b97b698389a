#pragma once
// The ordering of a node's children in a realtime JSON database, and the application of a
// query (QueryParams) to a node held in memory.
//
// Values order as: missing or null, false, true, numbers ascending, strings in code-point
// order (byte order of UTF-8), objects; equal values are ordered by key. Keys order with those
// that read as 32-bit integers ("-3", "0", "17", not "007" or "-0") first, numerically, then
// the others in code-point order.
//
// Backends that can order in storage (EmbeddedCloudDatabase) must agree with this; it is the
// reference the tests compare them with.

#include "platform/cloud/QueryParams.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ChildOrder {
public:
    // The sort classes, in order. The numbers are stored by EmbeddedCloudDatabase: never change them.
    enum class Class : int { Null = 0, False = 1, True = 2, Number = 3, String = 4, Object = 5 };

    static Class ClassOf(const nlohmann::json& value);
    static std::optional<int32_t> IntegerKey(std::string_view key);
    // Negative, zero or positive, like strcmp.
    static int CompareKeys(std::string_view a, std::string_view b);
    static int CompareValues(const nlohmann::json& a, const nlohmann::json& b);

    // The children's keys of `node` (in stored form) in key order.
    static std::vector<std::string> KeysInOrder(const nlohmann::json& node);
    // The keys of the children that `params` selects from `node`, in the query's order.
    static std::vector<std::string> Select(const nlohmann::json& node, const QueryParams& params);
};

} // namespace platform
