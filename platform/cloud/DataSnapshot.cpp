/*
 * Gives read access to one node of a JSON tree that is held once and shared. The public
 * constructor takes ownership of the data, and Children and Child hand out snapshots that keep the
 * same root alive while pointing at a node inside it. A missing node is a null pointer with a key,
 * so lookups can be chained without checking each step.
 */
#include "platform/cloud/DataSnapshot.h"

#include "platform/cloud/ChildOrder.h"
#include "platform/cloud/CloudValue.h"

namespace platform {

DataSnapshot::DataSnapshot(std::string key, nlohmann::json stored, std::vector<std::string> order)
    : key_(std::move(key)) {
    if (stored.is_null()) return;
    root_ = std::make_shared<const nlohmann::json>(std::move(stored));
    // Taken from the shared copy, after the move, so the pointer stays valid as long as some
    // snapshot holds root_.
    node_ = root_.get();
    if (!order.empty()) order_ = std::make_shared<const std::vector<std::string>>(std::move(order));
}

nlohmann::json DataSnapshot::Value() const { return node_ ? CloudValue::ToReadable(*node_) : nlohmann::json(); }

std::string DataSnapshot::GetRawJsonValue() const { return Value().dump(); }

size_t DataSnapshot::ChildrenCount() const { return node_ && node_->is_object() ? node_->size() : 0; }

std::vector<DataSnapshot> DataSnapshot::Children() const {
    std::vector<DataSnapshot> children;
    if (!node_ || !node_->is_object()) return children;
    const std::vector<std::string> keyOrder = order_ ? std::vector<std::string>() : ChildOrder::KeysInOrder(*node_);
    // The reference avoids copying the query's list; keyOrder is filled only when there is no such
    // list.
    const std::vector<std::string>& keys = order_ ? *order_ : keyOrder;
    children.reserve(keys.size());
    for (const std::string& key : keys) {
        auto it = node_->find(key);
        // Listed keys with no node are skipped. The child gets no order list, so its own
        // Children() come in key order.
        if (it != node_->end()) children.push_back(DataSnapshot(root_, &*it, key));
    }
    return children;
}

// Walks one name at a time. A leaf or an unknown name ends the walk as missing, and so does an
// empty name that no child bears, as in "" or "a//b".
DataSnapshot DataSnapshot::Child(std::string_view path) const {
    const nlohmann::json* at = node_;
    std::string key;
    size_t start = 0;
    while (at) {
        size_t slash = path.find('/', start);
        key = std::string(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (!at->is_object()) at = nullptr;
        else if (auto it = at->find(key); it != at->end()) at = &*it;
        else at = nullptr;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    if (!at) {
        // The name of a missing child is still the last name asked for.
        size_t slash = path.rfind('/');
        return DataSnapshot(nullptr, nullptr, std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)));
    }
    return DataSnapshot(root_, at, std::move(key));
}

} // namespace platform
