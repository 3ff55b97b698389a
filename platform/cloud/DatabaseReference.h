#pragma once
// A place in the cloud JSON tree, and the writes made there. A reference is a small value
// (it shares the database with every other reference); it may name a node that does not
// exist yet.
//
// A child name that is not valid (empty, or with ".", "#", "$", "[", "]", "/" inside one
// name, see DatabasePath.h) does not stop the app: the reference carries the problem and every
// operation on it, or on references and queries made from it, fails with that reason.
//
// Writes follow realtime-database rules: null or an empty object deletes; a parent left
// without children disappears; writing below a leaf turns the leaf into an object.
// Every operation answers on the main thread (Future.h); writes from one device take effect
// in the order they were started.

#include "platform/cloud/Query.h"

#include <map>

namespace platform {

class DatabaseReference : public Query {
public:
    // A reference to no database: every operation fails.
    DatabaseReference() = default;
    DatabaseReference(std::shared_ptr<CloudDatabase> database, DatabasePath path);

    // "a" or "a/b/c" below this node.
    DatabaseReference Child(std::string_view path) const;
    // The root's parent is the root.
    DatabaseReference Parent() const;
    DatabaseReference Root() const;
    // A child with a new unique key made on the device (PushKey.h); nothing is written.
    DatabaseReference Push() const;

    // The last name of the path ("" for the root), as it was given even when it is not valid.
    const std::string& Key() const { return key_; }
    // "/a/b" ("" for the root).
    const std::string& PathString() const { return path_.String(); }
    const DatabasePath& Path() const { return path_; }
    // Has a database and a valid path.
    bool IsValid() const { return database_ && problem_.empty(); }

    // A string, number, bool, object or array; null deletes.
    engine::Future<void> SetValueAsync(nlohmann::json value) const;
    // `json` is JSON text; text that does not parse fails the operation.
    engine::Future<void> SetRawJsonValueAsync(std::string_view json) const;
    // Sets each relative path ("name" or "a/b") to its value, all in one change. Paths that lie
    // within one another are refused.
    engine::Future<void> UpdateChildrenAsync(const std::map<std::string, nlohmann::json>& values) const;
    engine::Future<void> RemoveValueAsync() const;
    // Raises the number here by `amount` in one change (CloudDatabase::Increment).
    engine::Future<double> IncrementAsync(float amount) const;

    bool operator==(const DatabaseReference& other) const {
        return database_ == other.database_ && path_ == other.path_ && problem_ == other.problem_;
    }

private:
    friend class Query;
};

} // namespace platform
