#pragma once
// The two forms of a value in the cloud JSON tree.
//
// The stored form is what the tree holds: objects and leaves (bool, number, string) only.
// Arrays are stored as objects keyed "0", "1"...; null and empty objects are no value at all,
// so writing them deletes, and a node left without children disappears.
//
// The readable form is what the app reads back: an object whose keys are all array indices
// 0..max, with more than half of them present, reads as an array (holes read as null), the
// way realtime databases hand back what was written as an array.

#include "engine/core/Result.h"

#include <nlohmann/json.hpp>

namespace platform {

class CloudValue {
public:
    // Nesting deeper than this is refused (it also bounds the recursion below).
    static constexpr int kMaxDepth = 32;

    // Fails for a child name that DatabasePath::CheckName refuses, a number that is not
    // finite, text that is not UTF-8, or nesting deeper than kMaxDepth.
    static engine::Result<nlohmann::json> ToStored(const nlohmann::json& value);
    static nlohmann::json ToReadable(const nlohmann::json& stored);
};

} // namespace platform
