#pragma once
// RecordTree: reads and changes one student's record (the node "game_users"/<userId>) held in
// memory in stored form (platform/cloud/CloudValue.h), with the same rules as the app's embedded
// database: null deletes, a parent left without children disappears, writing below a leaf turns
// it into an object.

#include "engine/core/Result.h"
#include "platform/cloud/DatabasePath.h"
#include "platform/cloud/QueryParams.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace cloud {

class RecordTree {
public:
    // The node at `relative` below the record root (a missing node is null).
    static nlohmann::json Get(const nlohmann::json& record, const std::vector<std::string>& relative);
    // Replaces the node at `relative` by `stored` (null deletes). `record` null is an empty record.
    static void Set(nlohmann::json& record, const std::vector<std::string>& relative, nlohmann::json stored);
    // The part below "game_users"/<userId> of a path a request names: fails with "400" for
    // anything that is not a valid path text and with "403" for a path outside that record.
    // The answer to a read of `node` (named `key`) with `params`: the whole node, or the children
    // the query selects in their order (CloudProtocol's snapshot form).
    static nlohmann::json ReadAnswer(const std::string& key, const nlohmann::json& node, const platform::QueryParams& params);
    static engine::Result<std::vector<std::string>> OwnRelative(const nlohmann::json& path, const std::string& userId);
};

} // namespace cloud
