#pragma once
// The cloud JSON tree kept in one SQLite file: the storage under EmbeddedCloudDatabase.
// Synchronous; one thread at a time (the database's worker).
//
// One row per node, leaves and objects alike:
//
//   parent                  path of the parent node ("" for the root's children, "/a/b" below)
//   keyRank, keyNum, key    the node's name, with its order: rank 0 and the number for a name
//                           that reads as a 32-bit integer, rank 1 and 0 otherwise
//   kind, value             ChildOrder::Class (1 false, 2 true, 3 number, 4 string, 5 object)
//                           and the number or the text (0 for the other kinds)
//   grand, parentRank,      the parent's parent path and the parent's own name order
//   parentNum               (NULL for the root's children)
//
// so that each kind of ordered query is a range scan of one index, in the order ChildOrder
// defines, and reads only the children it returns (and their subtrees):
//
//   key order     primary key (parent, keyRank, keyNum, key)
//   value order   nodesByValue (parent, kind, value, keyRank, keyNum, key)
//   member order  nodesByMember (grand, key, kind, value, parentRank, parentNum, parent):
//                 the rows named <member> two levels below the queried node, ordered by
//                 value, ties by their parent's (the child's) name
//
// Children that lack the member sort first; they are found by a scan of the queried node's
// children, which only happens when the query's range can include them (no start bound, or a
// null one). A member path of several names ("a/b") is ordered in memory after loading the
// node (ChildOrder::Select).
//
// Writes are transactions: a node and its subtree are replaced, missing parents created (a
// leaf parent becomes an object), and parents left empty by a deletion removed.

#include "engine/core/Result.h"
#include "platform/cloud/DataSnapshot.h"
#include "platform/cloud/DatabasePath.h"
#include "platform/cloud/QueryParams.h"
#include "platform/sqlite/SqliteConnection.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class SqliteJsonTree {
public:
    // Opens or creates the file; a damaged file is set aside (SqliteConnection.h).
    static engine::Result<std::unique_ptr<SqliteJsonTree>> Open(const std::filesystem::path& file);

    engine::Result<DataSnapshot> Read(const DatabasePath& path, const QueryParams& params);
    // `stored` is in stored form (CloudValue.h); null deletes.
    engine::Result<void> Write(const DatabasePath& path, const nlohmann::json& stored);
    engine::Result<void> Update(const std::vector<std::pair<DatabasePath, nlohmann::json>>& writes);

    // What reads have cost so far (any thread may ask): the rows they fetched, and the steps
    // SQLite's engine made for them, which also counts rows it looked at and skipped.
    uint64_t RowsRead() const { return rowsRead_.load(std::memory_order_relaxed); }
    uint64_t ReadSteps() const { return readSteps_.load(std::memory_order_relaxed); }

private:
    explicit SqliteJsonTree(SqliteConnection connection) : db_(std::move(connection)) {}

    struct Child {
        std::string key;
        nlohmann::json value; // stored form
    };
    enum class Direction { Ascending, Descending };

    engine::Result<SqliteStatement*> Statement(const std::string& sql);

    // Reading.
    engine::Result<DataSnapshot> ReadInTransaction(const DatabasePath& path, const QueryParams& params);
    engine::Result<nlohmann::json> LoadNode(const DatabasePath& path);
    engine::Result<void> LoadSubtree(const DatabasePath& path, nlohmann::json& into);
    engine::Result<std::vector<Child>> ByKey(const DatabasePath& path, const QueryParams& params, Direction direction,
                                             int64_t limit);
    engine::Result<std::vector<Child>> ByValue(const DatabasePath& path, const QueryParams& params,
                                               Direction direction, int64_t limit);
    engine::Result<std::vector<Child>> WithMember(const DatabasePath& path, const QueryParams& params,
                                                  Direction direction, int64_t limit);
    engine::Result<std::vector<Child>> WithoutMember(const DatabasePath& path, const QueryParams& params,
                                                     Direction direction, int64_t limit);
    engine::Result<std::vector<Child>> ByMember(const DatabasePath& path, const QueryParams& params);
    engine::Result<std::vector<Child>> InMemory(const DatabasePath& path, const QueryParams& params);
    // Turns rows (key, kind, value) read from the statement into children, loading the
    // subtree of each object.
    engine::Result<std::vector<Child>> Children(SqliteStatement& statement, const DatabasePath& path);

    // Writing (inside a transaction).
    engine::Result<void> Apply(const DatabasePath& path, const nlohmann::json& stored);
    engine::Result<void> DeleteSubtree(const DatabasePath& path);
    engine::Result<void> EnsureParents(const DatabasePath& path);
    engine::Result<void> Insert(const DatabasePath& path, const nlohmann::json& stored);
    engine::Result<void> PruneEmpty(const DatabasePath& path);
    engine::Result<void> InTransaction(const std::function<engine::Result<void>()>& change);

    SqliteConnection db_;
    std::map<std::string, SqliteStatement> statements_;
    std::atomic<uint64_t> rowsRead_{0};
    std::atomic<uint64_t> readSteps_{0};
};

} // namespace platform
