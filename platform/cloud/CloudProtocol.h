#pragma once
// CloudProtocol: how the app's remote backend (RemoteCloudDatabase) and the Halden cloud service
// (server/) write a query and the result of a read in JSON. Shared by both sides so they cannot
// drift apart.
//
//   query:    {"order": "unordered"|"key"|"value"|"child", "member": "a/b",
//              "start": {"value": v, "key": k?}, "end": {...}, "limitToFirst": n, "limitToLast": n}
//   snapshot: {"key": k, "value": <stored form or null>, "order": [keys]?}

#include "engine/core/Result.h"
#include "platform/cloud/DataSnapshot.h"
#include "platform/cloud/QueryParams.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace platform {

class CloudProtocol {
public:
    static nlohmann::json QueryToJson(const QueryParams& params);
    // Fails for anything that is not a query written by QueryToJson (bounds are checked by the reader).
    static engine::Result<QueryParams> QueryFromJson(const nlohmann::json& json);

    static nlohmann::json SnapshotToJson(const std::string& key, const nlohmann::json& stored, const std::vector<std::string>& order);
    static engine::Result<DataSnapshot> SnapshotFromJson(const nlohmann::json& json);

    // A number raised by `amount` as the app raises progress: the sum in 32-bit floats, rounded
    // to at most seven significant digits, then written as the shortest decimal that reads back
    // as the same float.
    static double RaiseNumber(double current, float amount);
    // Whether a stored number or an amount fits a 32-bit float well enough to be raised (progress
    // is a percentage; anything beyond a million is refused rather than overflowing).
    static bool CanRaise(double value) { return value >= -1e6 && value <= 1e6; }
};

} // namespace platform
