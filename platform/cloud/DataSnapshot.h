#pragma once
// What a read of the cloud JSON tree returned: one node (or the children a query selected),
// immutable and cheap to copy. Children() lists the children in the query's order, or in key
// order for a plain read (see ChildOrder.h). Child snapshots share the data.

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class DataSnapshot {
public:
    // A node that does not exist, with an empty key.
    DataSnapshot() = default;
    // `stored` is in stored form (CloudValue.h); null for a node that does not exist.
    // `order` lists the keys of its children in the order Children() gives them; empty means
    // key order. Backends build snapshots; the app only reads them.
    DataSnapshot(std::string key, nlohmann::json stored, std::vector<std::string> order = {});

    bool Exists() const { return node_ != nullptr; }
    // The node's name; empty for the root.
    const std::string& Key() const { return key_; }
    // The node's value (null when it does not exist), with array-like objects as arrays.
    nlohmann::json Value() const;
    // Value() as JSON text ("null" when the node does not exist).
    std::string GetRawJsonValue() const;

    bool HasChildren() const { return ChildrenCount() > 0; }
    size_t ChildrenCount() const;
    std::vector<DataSnapshot> Children() const;
    // A node below this one by relative path ("a" or "a/b"); a missing one when there is none
    // (also for a path that is not valid).
    DataSnapshot Child(std::string_view path) const;
    bool HasChild(std::string_view path) const { return Child(path).Exists(); }

private:
    DataSnapshot(std::shared_ptr<const nlohmann::json> root, const nlohmann::json* node, std::string key)
        : root_(std::move(root)), node_(node), key_(std::move(key)) {}

    std::shared_ptr<const nlohmann::json> root_;
    const nlohmann::json* node_ = nullptr; // points into *root_
    std::string key_;
    std::shared_ptr<const std::vector<std::string>> order_; // only for the snapshot a query made
};

} // namespace platform
