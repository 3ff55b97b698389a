#pragma once
// The cloud JSON database: a tree of JSON nodes addressed by paths of child names.
//
// The app works with DatabaseReference and Query (from Root() or Reference()); a backend
// implements the four operations below. The embedded backend keeps the tree in SQLite
// (EmbeddedCloudDatabase.h); a backend for a remote realtime database over HTTPS maps them
// onto GET with orderBy/startAt/endAt/limitTo* parameters, PUT, PATCH and the client-side
// push keys.
//
// Contract for backends:
// - Every operation answers through a Future, never before it returns: the app's continuation
//   runs on the main thread (Future.h). Several operations may be outstanding and answer in
//   any order.
// - Paths and values arrive validated and in stored form (CloudValue.h); a null value deletes,
//   and parents left without children disappear.
// - Failures are returned, not logged: the caller knows what the student should see and logs
//   it once.
// - A backend is held by shared_ptr: references and queries keep it alive.

#include "engine/core/Future.h"
#include "platform/cloud/DataSnapshot.h"
#include "platform/cloud/DatabasePath.h"
#include "platform/cloud/QueryParams.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class DatabaseReference;

class CloudDatabase : public std::enable_shared_from_this<CloudDatabase> {
public:
    virtual ~CloudDatabase() = default;

    DatabaseReference Root();
    // Root().Child(path); "" is the root.
    DatabaseReference Reference(std::string_view path);

    // Reads the node at `path`, or the children of it that `params` selects.
    virtual engine::Future<DataSnapshot> Read(const DatabasePath& path, const QueryParams& params) = 0;
    // Replaces the node at `path` by `stored` (null deletes it).
    virtual engine::Future<void> Write(const DatabasePath& path, nlohmann::json stored) = 0;
    // Writes every pair as one change: all of them or none. No path lies within another.
    virtual engine::Future<void> Update(std::vector<std::pair<DatabasePath, nlohmann::json>> writes) = 0;
    // Raises the number at `path` (missing counts as 0) by `amount` as one change that no other
    // change can come between (CloudProtocol::RaiseNumber), and answers the new value. A node that
    // holds something other than a number fails and is left as it is.
    virtual engine::Future<double> Increment(const DatabasePath& path, float amount) = 0;
    // A new child key made on the device (PushKey.h).
    virtual std::string NewPushKey();

    // The app's database, set at start-up (and by tests); null when none is set.
    static std::shared_ptr<CloudDatabase> Instance();
    static void SetInstance(std::shared_ptr<CloudDatabase> database);
};

} // namespace platform
