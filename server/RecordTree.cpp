/*
 * Walks a JSON record by a list of child names. OwnRelative turns a request's path into such a
 * list, which Get follows to read and Set to write, and ReadAnswer shapes a node that was read
 * into the reply. An empty list means the record itself. No state is kept between calls.
 */
#include "server/RecordTree.h"

#include "platform/cloud/ChildOrder.h"
#include "platform/cloud/CloudProtocol.h"

namespace cloud {

nlohmann::json RecordTree::Get(const nlohmann::json& record, const std::vector<std::string>& relative) {
    const nlohmann::json* node = &record;
    for (const auto& name : relative) {
        if (!node->is_object()) return nullptr;
        auto it = node->find(name);
        if (it == node->end()) return nullptr;
        node = &*it;
    }
    return *node;
}

namespace {
// Returns whether `node` is left empty (and so is to be removed from its parent).
bool SetIn(nlohmann::json& node, const std::vector<std::string>& path, size_t at, nlohmann::json& stored) {
    if (at == path.size()) {
        node = std::move(stored);
        // Only null and the empty object count as nothing; 0, false and "" are kept as values.
        return node.is_null() || (node.is_object() && node.empty());
    }
    if (!node.is_object()) {
        if (stored.is_null()) return node.is_null();  // deleting below a leaf or nothing changes nothing
        node = nlohmann::json::object();
    }
    // A missing child is created here as null. When the call deletes, the recursion reports it
    // empty and it is erased again. Deleting a/b from {"a":{"b":1}} erases b, finds a empty,
    // erases a, and leaves the root empty for Set to turn into null.
    nlohmann::json& child = node[path[at]];
    if (SetIn(child, path, at + 1, stored)) node.erase(path[at]);
    return node.empty();
}
} // namespace

void RecordTree::Set(nlohmann::json& record, const std::vector<std::string>& relative, nlohmann::json stored) {
    if (SetIn(record, relative, 0, stored)) record = nullptr;
}

nlohmann::json RecordTree::ReadAnswer(const std::string& key, const nlohmann::json& node, const platform::QueryParams& params) {
    if (params.IsWholeNode()) return platform::CloudProtocol::SnapshotToJson(key, node, {});
    std::vector<std::string> order = node.is_object() ? platform::ChildOrder::Select(node, params) : std::vector<std::string>();
    nlohmann::json selected = nlohmann::json::object();
    // A JSON object sorts its keys by name, so the query's order travels separately in the order
    // list.
    for (const auto& k : order) selected[k] = node[k];
    return platform::CloudProtocol::SnapshotToJson(key, order.empty() ? nlohmann::json() : selected, order);
}

engine::Result<std::vector<std::string>> RecordTree::OwnRelative(const nlohmann::json& path, const std::string& userId) {
    using Relative = engine::Result<std::vector<std::string>>;
    if (!path.is_string()) return Relative::Failure("400");
    auto parsed = platform::DatabasePath::Parse(path.get<std::string>());
    if (!parsed.Ok()) return Relative::Failure("400");
    const auto& seg = parsed.Value().Segments();
    if (seg.size() < 2 || seg[0] != "game_users" || seg[1] != userId) return Relative::Failure("403");
    // For user u1, "game_users/u1/a/b" gives {"a", "b"}, and "game_users/u1" gives an empty list.
    return std::vector<std::string>(seg.begin() + 2, seg.end());
}

} // namespace cloud
