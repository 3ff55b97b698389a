// The cloud service's handling of a received request body, without the database underneath:
// the writes of an update ([path, value] pairs) checked and applied to one student's record as
// the service does, then a read of a path with a query, answered as the service answers and
// parsed back as the app parses it. The input itself is also read as an answer of the service.
//
// Checked after every write: the record stays in stored form (no null and no empty object
// inside it), the written node reads back as written, and every other value of the record is
// untouched unless it lay on the written path.
#include "platform/cloud/CloudProtocol.h"
#include "platform/cloud/CloudValue.h"
#include "server/RecordTree.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using nlohmann::json;
using Path = std::vector<std::string>;

namespace {

const std::string kStudent = "u1";

void Require(bool condition) {
    if (!condition) std::abort();
}

void CheckStored(const json& node, bool root) {
    if (node.is_null()) return Require(root);
    Require(!node.is_array());
    if (!node.is_object()) return;
    Require(!node.empty());
    for (const auto& [key, child] : node.items()) {
        Require(platform::DatabasePath::CheckName(key).empty());
        CheckStored(child, false);
    }
}

void Leaves(const json& node, Path& at, std::vector<std::pair<Path, json>>& out) {
    if (!node.is_object()) {
        if (!node.is_null()) out.emplace_back(at, node);
        return;
    }
    for (const auto& [key, child] : node.items()) {
        at.push_back(key);
        Leaves(child, at, out);
        at.pop_back();
    }
}

bool StartsWith(const Path& path, const Path& prefix) {
    return prefix.size() <= path.size() && std::equal(prefix.begin(), prefix.end(), path.begin());
}

void Write(json& record, const Path& relative, const json& stored) {
    std::vector<std::pair<Path, json>> before;
    Path at;
    Leaves(record, at, before);
    cloud::RecordTree::Set(record, relative, stored);
    CheckStored(record, true);
    Require(cloud::RecordTree::Get(record, relative) == stored);
    for (const auto& [path, value] : before) {
        // The written node replaced what was below it, and a leaf above it became an object.
        if (StartsWith(path, relative) || StartsWith(relative, path)) continue;
        Require(cloud::RecordTree::Get(record, path) == value);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const json body = json::parse(std::string_view(reinterpret_cast<const char*>(data), size), nullptr, false);
    if (body.is_discarded()) return 0;
    // Any JSON as an answer of the service, read as the app reads it: a snapshot or a refusal.
    (void)platform::CloudProtocol::SnapshotFromJson(body);
    (void)platform::CloudProtocol::QueryFromJson(body);
    if (!body.is_object()) return 0;

    json record;
    if (auto writes = body.find("writes"); writes != body.end() && writes->is_array()) {
        for (const json& w : *writes) {
            if (!w.is_array() || w.size() != 2) break;
            auto relative = cloud::RecordTree::OwnRelative(w[0], kStudent);
            if (!relative.Ok()) {
                Require(relative.ErrorText() == "400" || relative.ErrorText() == "403");
                continue;
            }
            auto stored = platform::CloudValue::ToStored(w[1]);
            if (!stored.Ok()) continue;
            Write(record, relative.Value(), stored.Value());
        }
    }

    auto path = body.find("path");
    auto relative = cloud::RecordTree::OwnRelative(path == body.end() ? json() : *path, kStudent);
    if (!relative.Ok()) return 0;
    platform::QueryParams params;
    if (auto q = body.find("query"); q != body.end()) {
        auto parsed = platform::CloudProtocol::QueryFromJson(*q);
        if (!parsed.Ok()) return 0;
        params = parsed.Value();
    }
    const json node = cloud::RecordTree::Get(record, relative.Value());
    const std::string key = relative.Value().empty() ? kStudent : relative.Value().back();
    const json answer = cloud::RecordTree::ReadAnswer(key, node, params);
    // Only children of the node are answered.
    if (auto order = answer.find("order"); order != answer.end())
        for (const auto& k : *order) Require(node.contains(k.get<std::string>()));
    // What the service answers, the app reads.
    Require(platform::CloudProtocol::SnapshotFromJson(json::parse(answer.dump())).Ok());
    return 0;
}
