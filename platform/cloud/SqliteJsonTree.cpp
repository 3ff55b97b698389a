/*
 * Stores a JSON tree in one SQLite table, a row for each node below the root, and answers reads
 * and ordered queries from it. Read() opens a transaction in which LoadNode() builds a whole node,
 * or a query picks children and LoadSubtree() fills in those that are objects. Writes go through
 * InTransaction() to Apply(), which deletes the old subtree and then inserts the new rows with any
 * missing parents, or prunes parents left empty. Prepared statements are cached and shared by SQL
 * text, so one use must finish before the next of the same text.
 */
#include "platform/cloud/SqliteJsonTree.h"

#include "platform/cloud/ChildOrder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <limits>
#include <optional>

// Sections: schema and helpers; reading (whole nodes, then each kind of ordered query);
// writing.

namespace platform {

using engine::Result;
using nlohmann::json;

namespace {

// --- Schema and helpers ----------------------------------------------------------------------

// synchronous=NORMAL in WAL mode: a killed app loses no committed write; a power cut may lose
// the last few, as a network would. The settings store, which must not, uses FULL. The schema
// is made in one transaction (one sync on a new file).
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS nodes(
    parent TEXT NOT NULL,
    keyRank INTEGER NOT NULL,
    keyNum INTEGER NOT NULL,
    key TEXT NOT NULL,
    kind INTEGER NOT NULL,
    value NOT NULL,
    grand TEXT,
    parentRank INTEGER,
    parentNum INTEGER,
    PRIMARY KEY(parent, keyRank, keyNum, key)
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS nodesByValue ON nodes(parent, kind, value, keyRank, keyNum, key);
CREATE INDEX IF NOT EXISTS nodesByMember ON nodes(grand, key, kind, value, parentRank, parentNum, parent)
    WHERE grand IS NOT NULL;
)sql";

// An object's row holds this kind and the value 0; its content is in the rows that have its path
// as their parent.
constexpr int64_t kObject = static_cast<int64_t>(ChildOrder::Class::Object);

// Sort position of a name: integer names first, by number, then the others, by text. "2" gives {0,
// 2}, "10" gives {0, 10} and "a" gives {1, 0}, so they sort 2, 10, a, where plain text order would
// put 10 before 2. The name itself follows as the last sort column.
struct KeyOrder {
    int64_t rank;
    int64_t number;
};

KeyOrder OrderOf(std::string_view key) {
    if (auto integer = ChildOrder::IntegerKey(key)) return {0, *integer};
    return {1, 0};
}

// Carries the error of any result type over to Result<void>; meant for failed results only.
template <class T>
Result<void> Fail(const Result<T>& r) {
    return Result<void>::Failure(r.ErrorText());
}

// Binds a leaf's sortable value: the number or the text, 0 for the other kinds.
void BindValue(SqliteStatement& s, int index, const json& v) {
    // The value column has no declared type, so SQLite keeps integers, reals and text as they are
    // bound. Unsigned is tested first because is_number_integer() is true for unsigned numbers as
    // well. A number above the int64 maximum, such as 2^63, does not fit an SQLite integer and is
    // bound as a double.
    if (v.is_number_unsigned()) {
        auto u = v.get<uint64_t>();
        if (u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) s.Bind(index, static_cast<int64_t>(u));
        else s.Bind(index, static_cast<double>(u));
    } else if (v.is_number_integer()) {
        s.Bind(index, v.get<int64_t>());
    } else if (v.is_number_float()) {
        s.Bind(index, v.get<double>());
    } else if (v.is_string()) {
        s.Bind(index, std::string_view(v.get_ref<const std::string&>()));
    } else {
        // These kinds are told apart by `kind` alone. Sharing one value makes them tie, so their
        // order falls through to the key.
        s.Bind(index, int64_t{0});
    }
}

// Binds the name triple (rank, number, name) at index, index+1, index+2.
void BindKey(SqliteStatement& s, int index, std::string_view key) {
    KeyOrder order = OrderOf(key);
    s.Bind(index, order.rank).Bind(index + 1, order.number).Bind(index + 2, key);
}

// Rebuilds what BindValue() stored. The storage type of the column decides between integer and
// real, so 1 and 1.0 come back as they went in. An object comes back empty, for the caller to fill
// from its rows.
json LeafOf(int64_t kind, const SqliteStatement& s, int column) {
    switch (static_cast<ChildOrder::Class>(kind)) {
    case ChildOrder::Class::False: return false;
    case ChildOrder::Class::True: return true;
    case ChildOrder::Class::Number:
        return s.TypeOf(column) == SqliteStatement::ColumnType::Integer ? json(s.Int(column)) : json(s.Real(column));
    case ChildOrder::Class::String: return s.Text(column);
    default: return json::object();
    }
}

const char* Order(bool descending) { return descending ? " DESC" : ""; }

} // namespace

Result<std::unique_ptr<SqliteJsonTree>> SqliteJsonTree::Open(const std::filesystem::path& file) {
    SqliteOpenOptions options;
    options.setUp = [](SqliteConnection& db) { return db.PrepareWal("NORMAL", kSchema); };
    // Damage inside a page would otherwise go unnoticed until a read meets it, or never.
    options.checkIntegrity = true;
    auto connection = SqliteConnection::Open(file, options);
    if (!connection) return Result<std::unique_ptr<SqliteJsonTree>>::Failure(connection.ErrorText());
    return std::unique_ptr<SqliteJsonTree>(new SqliteJsonTree(std::move(connection.Value())));
}

// Returns the statement for this exact text, prepared on first use and reset each time. The
// pointer is shared: asking for the same text again resets a statement that may still be stepping,
// so a caller must be done with its rows first. Callers bind values instead of writing them into
// the text, which keeps the number of cached texts small.
Result<SqliteStatement*> SqliteJsonTree::Statement(const std::string& sql) {
    auto it = statements_.find(sql);
    if (it == statements_.end()) {
        auto prepared = db_.Prepare(sql);
        if (!prepared) return Result<SqliteStatement*>::Failure(prepared.ErrorText());
        it = statements_.emplace(sql, std::move(prepared.Value())).first;
    }
    it->second.Reset();
    return &it->second;
}

// --- Reading ---------------------------------------------------------------------------------

Result<DataSnapshot> SqliteJsonTree::Read(const DatabasePath& path, const QueryParams& params) {
    // Query refuses these already; the storage is also used directly (benchmarks, tools).
    if (params.order == QueryOrder::Key || params.order == QueryOrder::Unordered) {
        for (const auto& bound : {params.start, params.end})
            if (bound && !bound->value.is_string())
                return Result<DataSnapshot>::Failure("with key order, query bounds must be keys (strings)");
    }
    if (params.order == QueryOrder::Child && params.member.IsRoot())
        return Result<DataSnapshot>::Failure("OrderByChild needs a member name");
    // One read transaction: the several statements of a read see one state of the file (and
    // take the WAL read lock once).
    if (auto begun = db_.Execute("BEGIN"); !begun) return Result<DataSnapshot>::Failure(begun.ErrorText());
    // Success and failure both come back here, so BEGIN is paired with COMMIT either way. Nothing
    // was written, so the result of the COMMIT is not needed.
    auto result = ReadInTransaction(path, params);
    (void)db_.Execute("COMMIT");
    return result;
}

Result<DataSnapshot> SqliteJsonTree::ReadInTransaction(const DatabasePath& path, const QueryParams& params) {
    if (params.IsWholeNode()) {
        auto node = LoadNode(path);
        if (!node) return Result<DataSnapshot>::Failure(node.ErrorText());
        return DataSnapshot(path.Key(), std::move(node.Value()));
    }

    Result<std::vector<Child>> children = std::vector<Child>();
    // LIMIT keeps the first rows of an order, so the last n are read in descending order and
    // turned round afterwards: of the keys 1 to 5, the last 2 arrive as 5, 4 and are returned as
    // 4, 5. A LIMIT of -1 means no limit in SQLite.
    const bool last = params.limitToLast.has_value();
    const Direction direction = last ? Direction::Descending : Direction::Ascending;
    const int64_t limit = last ? static_cast<int64_t>(*params.limitToLast)
                               : (params.limitToFirst ? static_cast<int64_t>(*params.limitToFirst) : -1);
    switch (params.order) {
    case QueryOrder::Unordered:
    case QueryOrder::Key: children = ByKey(path, params, direction, limit); break;
    case QueryOrder::Value: children = ByValue(path, params, direction, limit); break;
    case QueryOrder::Child:
        // The nodesByMember index reaches members directly below a child. A deeper path such as
        // "address/city" is selected in memory instead.
        children = params.member.Segments().size() == 1 ? ByMember(path, params) : InMemory(path, params);
        break;
    }
    if (!children) return Result<DataSnapshot>::Failure(children.ErrorText());
    // ByMember() and InMemory() already return their children in the query's order, so reversing
    // them here would spoil it.
    if (last && params.order != QueryOrder::Child) std::reverse(children.Value().begin(), children.Value().end());

    // A JSON object sorts its names as text and would list "10" before "2", so the query's order
    // is passed along separately.
    json selected = json::object();
    std::vector<std::string> order;
    for (Child& child : children.Value()) {
        order.push_back(child.key);
        selected[child.key] = std::move(child.value);
    }
    // A query that selects nothing answers null, just as a read of a missing node does.
    if (selected.empty()) return DataSnapshot(path.Key(), nullptr);
    return DataSnapshot(path.Key(), std::move(selected), std::move(order));
}

// The node's own row tells a missing node, a leaf and an object apart, and only an object goes on
// to LoadSubtree(). The root has no row and is taken as an object from the start. An object with
// nothing in it is returned as null, the same answer as for a missing node.
Result<json> SqliteJsonTree::LoadNode(const DatabasePath& path) {
    json node = json::object();
    if (!path.IsRoot()) {
        auto self = Statement("SELECT kind, value FROM nodes WHERE parent = ?1 AND keyRank = ?2 AND keyNum = ?3 AND key = ?4");
        if (!self) return Result<json>::Failure(self.ErrorText());
        SqliteStatement& s = *self.Value();
        s.Bind(1, std::string_view(path.Parent().String()));
        BindKey(s, 2, path.Key());
        auto row = s.Step();
        readSteps_ += s.TakeSteps();
        if (!row) return Result<json>::Failure(row.ErrorText());
        if (!row.Value()) return json();
        ++rowsRead_;
        const int64_t kind = s.Int(0);
        if (kind != kObject) {
            // The column must be read before Reset() ends the row. The reset is needed because the
            // statement was stepped only once: left in the middle, it would keep the read
            // transaction open past COMMIT.
            json leaf = LeafOf(kind, s, 1);
            s.Reset();
            return leaf;
        }
        s.Reset();
    }
    if (auto loaded = LoadSubtree(path, node); !loaded) return Result<json>::Failure(loaded.ErrorText());
    if (node.empty()) return json();
    return node;
}

// Fills `into`, which must be an object, with the nodes below `path`, using one or two scans
// instead of a query per level. place() hangs each row in the tree by its parent path and makes
// the objects on the way, so a child's row may come before the row of its parent.
Result<void> SqliteJsonTree::LoadSubtree(const DatabasePath& path, json& into) {
    const std::string& prefix = path.String();
    auto place = [&](const SqliteStatement& s) {
        const std::string parent = s.Text(0);
        json* target = &into;
        // parent is prefix + "" or prefix + "/a/b": walk a, b.
        size_t at = prefix.size();
        while (at < parent.size()) {
            size_t next = parent.find('/', at + 1);
            if (next == std::string::npos) next = parent.size();
            // With prefix "/users" and parent "/users/7/name", `at` starts at 6 and `next` is 8,
            // which cuts out "7"; then `at` is 8 and `next` is 13, which cuts out "name".
            json& step = (*target)[parent.substr(at + 1, next - at - 1)];
            if (step.is_null()) step = json::object();
            if (!step.is_object()) return; // a consistent tree has no rows below a leaf
            target = &step;
            at = next;
        }
        const int64_t kind = s.Int(2);
        json& slot = (*target)[s.Text(1)];
        // An object may already stand here, made on the way to one of its children. It is kept,
        // since replacing it would lose those children.
        if (kind != kObject) slot = LeafOf(kind, s, 3);
        else if (!slot.is_object()) slot = json::object();
    };
    auto scan = [&](SqliteStatement& s) -> Result<void> {
        for (;;) {
            auto row = s.Step();
            if (!row) return Fail(row);
            if (!row.Value()) break;
            ++rowsRead_;
            place(s);
        }
        readSteps_ += s.TakeSteps();
        return Result<void>::Success();
    };

    // The root's subtree is the whole table, so no range is needed.
    if (path.IsRoot()) {
        auto all = Statement("SELECT parent, key, kind, value FROM nodes");
        if (!all) return Fail(all);
        return scan(*all.Value());
    }
    // Direct children have `prefix` itself as their parent, deeper nodes a parent that starts with
    // prefix + "/". One range cannot cover both: from "/a" up to "/a0" it would also take in
    // "/a-b", because '-' sorts before '/'.
    auto children = Statement("SELECT parent, key, kind, value FROM nodes WHERE parent = ?1");
    if (!children) return Fail(children);
    children.Value()->Bind(1, std::string_view(prefix));
    if (auto r = scan(*children.Value()); !r) return r;
    // Every path that starts with prefix + "/": '0' is the character after '/'.
    auto below = Statement("SELECT parent, key, kind, value FROM nodes WHERE parent >= ?1 AND parent < ?2");
    if (!below) return Fail(below);
    below.Value()->Bind(1, prefix + "/").Bind(2, prefix + "0");
    return scan(*below.Value());
}

Result<std::vector<SqliteJsonTree::Child>> SqliteJsonTree::Children(SqliteStatement& s, const DatabasePath& path) {
    // Columns: keyRank, keyNum, key, kind, value. Rows are collected before any subtree is
    // loaded, so that the statement is finished first.
    std::vector<Child> children;
    // Positions and not pointers, because `children` may move its elements as it grows.
    std::vector<size_t> objects;
    for (;;) {
        auto row = s.Step();
        if (!row) return Result<std::vector<Child>>::Failure(row.ErrorText());
        if (!row.Value()) break;
        ++rowsRead_;
        const int64_t kind = s.Int(3);
        if (kind == kObject) objects.push_back(children.size());
        // For an object LeafOf() gives an empty object, which the loop below fills.
        children.push_back({s.Text(2), LeafOf(kind, s, 4)});
    }
    readSteps_ += s.TakeSteps();
    for (size_t i : objects) {
        if (auto loaded = LoadSubtree(path.Child(children[i].key), children[i].value); !loaded)
            return Result<std::vector<Child>>::Failure(loaded.ErrorText());
    }
    return children;
}

// Parameter numbers stay the same whichever parts the text has: 1 is the path, 2 to 4 the start, 5
// to 7 the end and 8 the limit. That makes eight possible texts to cache: two directions, with or
// without a start, with or without an end.
Result<std::vector<SqliteJsonTree::Child>> SqliteJsonTree::ByKey(const DatabasePath& path, const QueryParams& params,
                                                                  Direction direction, int64_t limit) {
    const char* d = Order(direction == Direction::Descending);
    std::string sql = "SELECT keyRank, keyNum, key, kind, value FROM nodes WHERE parent = ?1";
    // Row values compare from left to right, in step with the primary key. A start at "5" is (0,
    // 5, "5"), which keeps 5, 10 and "a" but drops 2.
    if (params.start) sql += " AND (keyRank, keyNum, key) >= (?2, ?3, ?4)";
    if (params.end) sql += " AND (keyRank, keyNum, key) <= (?5, ?6, ?7)";
    // All columns take the same direction, so SQLite can walk the primary key forwards or
    // backwards without sorting.
    sql += fmt::format(" ORDER BY keyRank{0}, keyNum{0}, key{0} LIMIT ?8", d);

    auto statement = Statement(sql);
    if (!statement) return Result<std::vector<Child>>::Failure(statement.ErrorText());
    SqliteStatement& s = *statement.Value();
    s.Bind(1, std::string_view(path.String()));
    // Read() checked that key-order bounds are strings.
    if (params.start) BindKey(s, 2, params.start->value.get_ref<const std::string&>());
    if (params.end) BindKey(s, 5, params.end->value.get_ref<const std::string&>());
    s.Bind(8, limit);
    return Children(s, path);
}

// `kind` comes before `value`, so children sort by class first and values are compared within a
// class. A null bound has kind 0, below that of any stored row: as a start it keeps everything, as
// an end it keeps nothing.
Result<std::vector<SqliteJsonTree::Child>> SqliteJsonTree::ByValue(const DatabasePath& path, const QueryParams& params,
                                                                    Direction direction, int64_t limit) {
    const char* d = Order(direction == Direction::Descending);
    std::string sql = "SELECT keyRank, keyNum, key, kind, value FROM nodes WHERE parent = ?1";
    // A bound without a key takes in all children equal to its value. With a key the ties are cut:
    // StartAt(5, "b") drops a child "a" equal to 5 but keeps "b", "c" and every child with a
    // larger value.
    if (params.start)
        sql += params.start->key ? " AND (kind, value, keyRank, keyNum, key) >= (?2, ?3, ?4, ?5, ?6)"
                                 : " AND (kind, value) >= (?2, ?3)";
    if (params.end)
        sql += params.end->key ? " AND (kind, value, keyRank, keyNum, key) <= (?7, ?8, ?9, ?10, ?11)"
                               : " AND (kind, value) <= (?7, ?8)";
    sql += fmt::format(" ORDER BY kind{0}, value{0}, keyRank{0}, keyNum{0}, key{0} LIMIT ?12", d);

    auto statement = Statement(sql);
    if (!statement) return Result<std::vector<Child>>::Failure(statement.ErrorText());
    SqliteStatement& s = *statement.Value();
    s.Bind(1, std::string_view(path.String()));
    // `at` is the bound's first parameter. The start has 2 to 6 and the end 7 to 11, as a bound
    // with a key needs five; the last three stay unused without one.
    auto bind = [&](const QueryBound& bound, int at) {
        s.Bind(at, static_cast<int64_t>(ChildOrder::ClassOf(bound.value)));
        BindValue(s, at + 1, bound.value);
        if (bound.key) BindKey(s, at + 2, *bound.key);
    };
    if (params.start) bind(*params.start, 2);
    if (params.end) bind(*params.end, 7);
    s.Bind(12, limit);
    return Children(s, path);
}

// Finds the children that have the member through the member's own rows, two levels below `path`.
// With path "/users" and member "age", child 7 is found by the row with grand "/users", parent
// "/users/7" and key "age". These parents differ only in their last name, so sorting by
// parentRank, parentNum and parent breaks ties by child key.
Result<std::vector<SqliteJsonTree::Child>> SqliteJsonTree::WithMember(const DatabasePath& path,
                                                                       const QueryParams& params, Direction direction,
                                                                       int64_t limit) {
    // Every member is after the null class, so a null start bound does not narrow this part.
    const QueryBound* start = params.start && !params.start->value.is_null() ? &*params.start : nullptr;
    // ByMember() skips this part when the end bound is null, so the end needs no such test.
    const QueryBound* end = params.end ? &*params.end : nullptr;
    const char* d = Order(direction == Direction::Descending);
    std::string sql = "SELECT parent, kind, value FROM nodes WHERE grand = ?1 AND key = ?2";
    if (start)
        sql += start->key ? " AND (kind, value, parentRank, parentNum, parent) >= (?3, ?4, ?5, ?6, ?7)"
                          : " AND (kind, value) >= (?3, ?4)";
    if (end)
        sql += end->key ? " AND (kind, value, parentRank, parentNum, parent) <= (?8, ?9, ?10, ?11, ?12)"
                        : " AND (kind, value) <= (?8, ?9)";
    sql += fmt::format(" ORDER BY kind{0}, value{0}, parentRank{0}, parentNum{0}, parent{0} LIMIT ?13", d);

    auto statement = Statement(sql);
    if (!statement) return Result<std::vector<Child>>::Failure(statement.ErrorText());
    SqliteStatement& s = *statement.Value();
    s.Bind(1, std::string_view(path.String())).Bind(2, std::string_view(params.member.Segments()[0]));
    auto bind = [&](const QueryBound& bound, int at) {
        s.Bind(at, static_cast<int64_t>(ChildOrder::ClassOf(bound.value)));
        BindValue(s, at + 1, bound.value);
        if (bound.key) {
            // The index holds the child's full path where ByValue() compares a bare key, so the
            // bound's key is made into a path too.
            KeyOrder order = OrderOf(*bound.key);
            s.Bind(at + 2, order.rank).Bind(at + 3, order.number).Bind(at + 4, path.String() + "/" + *bound.key);
        }
    };
    if (start) bind(*start, 3);
    if (end) bind(*end, 8);
    s.Bind(13, limit);

    std::vector<Child> children;
    // Counts the slash as well: for "/users/7" below "/users", dropping 6 + 1 characters leaves
    // the key "7".
    const size_t prefixLength = path.String().size() + 1;
    for (;;) {
        auto row = s.Step();
        if (!row) return Result<std::vector<Child>>::Failure(row.ErrorText());
        if (!row.Value()) break;
        ++rowsRead_;
        children.push_back({s.Text(0).substr(prefixLength), json::object()});
    }
    readSteps_ += s.TakeSteps();
    // A child with a member is an object: load its subtree.
    for (Child& child : children) {
        if (auto loaded = LoadSubtree(path.Child(child.key), child.value); !loaded)
            return Result<std::vector<Child>>::Failure(loaded.ErrorText());
    }
    return children;
}

Result<std::vector<SqliteJsonTree::Child>> SqliteJsonTree::WithoutMember(const DatabasePath& path,
                                                                          const QueryParams& params,
                                                                          Direction direction, int64_t limit) {
    // Only called when the range can include the null class; a bound on it can only narrow
    // the keys.
    const bool startKey = params.start && params.start->key;
    const bool endKey = params.end && params.end->value.is_null() && params.end->key;
    const char* d = Order(direction == Direction::Descending);
    // A child has the member when a row of that name has the child's path as its parent, which the
    // primary key can look up directly. A leaf has no rows below it, so it counts as a child
    // without the member.
    std::string sql =
        "SELECT c.keyRank, c.keyNum, c.key, c.kind, c.value FROM nodes AS c WHERE c.parent = ?1 AND NOT EXISTS ("
        "SELECT 1 FROM nodes AS m WHERE m.parent = ?1 || '/' || c.key AND m.keyRank = ?2 AND m.keyNum = ?3 AND m.key = ?4)";
    if (startKey) sql += " AND (c.keyRank, c.keyNum, c.key) >= (?5, ?6, ?7)";
    if (endKey) sql += " AND (c.keyRank, c.keyNum, c.key) <= (?8, ?9, ?10)";
    sql += fmt::format(" ORDER BY c.keyRank{0}, c.keyNum{0}, c.key{0} LIMIT ?11", d);

    auto statement = Statement(sql);
    if (!statement) return Result<std::vector<Child>>::Failure(statement.ErrorText());
    SqliteStatement& s = *statement.Value();
    s.Bind(1, std::string_view(path.String()));
    BindKey(s, 2, params.member.Segments()[0]);
    if (startKey) BindKey(s, 5, *params.start->key);
    if (endKey) BindKey(s, 8, *params.end->key);
    s.Bind(11, limit);
    return Children(s, path);
}

// A missing member has no row to sort by, so the result is joined from two parts: first the
// children without the member, which rank as null and sort by key, then those with it. A part is
// queried only if the range can reach it: StartAt(18) needs just the second, EqualTo(null) just
// the first.
Result<std::vector<SqliteJsonTree::Child>> SqliteJsonTree::ByMember(const DatabasePath& path, const QueryParams& params) {
    const bool needNull = !params.start || params.start->value.is_null();
    const bool needMember = !params.end || !params.end->value.is_null();
    std::vector<Child> nulls;
    std::vector<Child> members;
    auto take = [](Result<std::vector<Child>> part, std::vector<Child>& into) -> Result<void> {
        if (!part) return Fail(part);
        into = std::move(part.Value());
        return Result<void>::Success();
    };

    if (params.limitToLast) {
        const auto limit = static_cast<int64_t>(*params.limitToLast);
        // Children with the member come last in the order, so they are read first and the others
        // fill what is left: a limit of 5 with 3 found leaves 2 to fetch.
        if (needMember) {
            if (auto r = take(WithMember(path, params, Direction::Descending, limit), members); !r)
                return Result<std::vector<Child>>::Failure(r.ErrorText());
        }
        const auto missing = limit - static_cast<int64_t>(members.size());
        if (needNull && missing > 0) {
            if (auto r = take(WithoutMember(path, params, Direction::Descending, missing), nulls); !r)
                return Result<std::vector<Child>>::Failure(r.ErrorText());
        }
        // Both parts were read backwards. Each is turned round on its own, because the nulls still
        // go in front when the parts are joined.
        std::reverse(nulls.begin(), nulls.end());
        std::reverse(members.begin(), members.end());
    } else {
        const int64_t limit = params.limitToFirst ? static_cast<int64_t>(*params.limitToFirst) : -1;
        if (needNull) {
            if (auto r = take(WithoutMember(path, params, Direction::Ascending, limit), nulls); !r)
                return Result<std::vector<Child>>::Failure(r.ErrorText());
        }
        // With a limit of 10 and 4 children without the member, 6 remain. At 0 the second query is
        // skipped; -1 is passed on as no limit.
        const int64_t remaining = limit < 0 ? -1 : limit - static_cast<int64_t>(nulls.size());
        if (needMember && remaining != 0) {
            if (auto r = take(WithMember(path, params, Direction::Ascending, remaining), members); !r)
                return Result<std::vector<Child>>::Failure(r.ErrorText());
        }
    }
    for (Child& child : members) nulls.push_back(std::move(child));
    return nulls;
}

// Loads the whole node and lets ChildOrder::Select() choose from it, so the cost grows with the
// size of the node and not with that of the answer.
Result<std::vector<SqliteJsonTree::Child>> SqliteJsonTree::InMemory(const DatabasePath& path, const QueryParams& params) {
    auto node = LoadNode(path);
    if (!node) return Result<std::vector<Child>>::Failure(node.ErrorText());
    std::vector<Child> children;
    for (std::string& key : ChildOrder::Select(node.Value(), params)) {
        // The value is taken out while `key` still holds the name; the next statement moves the
        // key away.
        json value = std::move(node.Value()[key]);
        children.push_back({std::move(key), std::move(value)});
    }
    return children;
}

// --- Writing ---------------------------------------------------------------------------------

Result<void> SqliteJsonTree::Write(const DatabasePath& path, const json& stored) {
    return InTransaction([&] { return Apply(path, stored); });
}

Result<void> SqliteJsonTree::Update(const std::vector<std::pair<DatabasePath, json>>& writes) {
    return InTransaction([&] {
        // A later write sees what an earlier one stored and may replace it. The first failure ends
        // the loop and rolls back the writes before it.
        for (const auto& [path, stored] : writes)
            if (auto r = Apply(path, stored); !r) return r;
        return Result<void>::Success();
    });
}

Result<void> SqliteJsonTree::InTransaction(const std::function<Result<void>()>& change) {
    // IMMEDIATE takes the write lock at once. A change often reads before it writes, as
    // EnsureParents() does, and with a plain BEGIN it could be refused the lock halfway through.
    if (auto begun = db_.Execute("BEGIN IMMEDIATE"); !begun) return begun;
    auto changed = change();
    // A failed COMMIT is treated like a failed change and rolled back. The result of ROLLBACK is
    // dropped, so the caller gets the error that came first.
    if (changed) changed = db_.Execute("COMMIT");
    if (!changed) (void)db_.Execute("ROLLBACK");
    return changed;
}

// A write replaces the node and does not merge with it. The old rows go first, so the plain
// INSERTs that follow cannot collide with them on the primary key. Storing null is a deletion,
// after which parents without children are removed too.
Result<void> SqliteJsonTree::Apply(const DatabasePath& path, const json& stored) {
    if (auto r = DeleteSubtree(path); !r) return r;
    if (stored.is_null()) return path.IsRoot() ? Result<void>::Success() : PruneEmpty(path.Parent());
    if (auto r = EnsureParents(path); !r) return r;
    return Insert(path, stored);
}

// Removes the node's own row, its children and the deeper rows, with the same ranges as
// LoadSubtree(). If the node does not exist, nothing is deleted and the call succeeds.
Result<void> SqliteJsonTree::DeleteSubtree(const DatabasePath& path) {
    if (path.IsRoot()) {
        auto all = Statement("DELETE FROM nodes");
        return all ? all.Value()->Run() : Fail(all);
    }
    auto self = Statement("DELETE FROM nodes WHERE parent = ?1 AND keyRank = ?2 AND keyNum = ?3 AND key = ?4");
    if (!self) return Fail(self);
    self.Value()->Bind(1, std::string_view(path.Parent().String()));
    BindKey(*self.Value(), 2, path.Key());
    if (auto r = self.Value()->Run(); !r) return r;

    auto children = Statement("DELETE FROM nodes WHERE parent = ?1");
    if (!children) return Fail(children);
    children.Value()->Bind(1, std::string_view(path.String()));
    if (auto r = children.Value()->Run(); !r) return r;

    auto below = Statement("DELETE FROM nodes WHERE parent >= ?1 AND parent < ?2");
    if (!below) return Fail(below);
    below.Value()->Bind(1, path.String() + "/").Bind(2, path.String() + "0");
    return below.Value()->Run();
}

namespace {

// Where a node's row goes: its parent's path, and the parent's own parent and name order
// (unset for the root's children).
struct Place {
    std::string parent;
    std::optional<std::string> grand;
    KeyOrder parentOrder{1, 0};
};

// For "/users/7/name" the parent is "/users/7", grand is "/users" and parentOrder is {0, 7}. The
// path must not be the root, which has no row.
Place PlaceOf(const DatabasePath& path) {
    const DatabasePath parent = path.Parent();
    Place place{parent.String(), std::nullopt};
    if (!parent.IsRoot()) {
        place.grand = parent.Parent().String();
        place.parentOrder = OrderOf(parent.Key());
    }
    return place;
}

Result<void> InsertRow(SqliteStatement& insert, const Place& place, const std::string& key, int64_t kind, const json& value) {
    KeyOrder order = OrderOf(key);
    // One statement serves all rows of a write. SQLite refuses new bindings on a statement that
    // has run and was not reset, so the reset comes first.
    insert.Reset().Bind(1, std::string_view(place.parent)).Bind(2, order.rank).Bind(3, order.number);
    insert.Bind(4, std::string_view(key)).Bind(5, kind);
    BindValue(insert, 6, value);
    if (place.grand)
        insert.Bind(7, std::string_view(*place.grand)).Bind(8, place.parentOrder.rank).Bind(9, place.parentOrder.number);
    return insert.Run();
}

// Inserts the row of `key` and, for an object, the rows of its subtree.
Result<void> InsertRows(SqliteStatement& insert, const Place& place, const std::string& key, const json& value) {
    const auto kind = static_cast<int64_t>(ChildOrder::ClassOf(value));
    // Kind 0 is the null class. ByMember() relies on no row having it: null there means that the
    // row is absent.
    assert(kind != 0 && "stored values hold no nulls");
    if (auto r = InsertRow(insert, place, key, kind, value); !r) return r;
    if (kind != kObject) return Result<void>::Success();

    // The place shared by all children of this object, worked out once. For key "7" under "/users"
    // it is parent "/users/7", grand "/users" and order {0, 7}. Below a top-level node grand is
    // empty text and not unset, so member queries on the root can use the index as well.
    const Place below{place.parent + "/" + key, place.parent, OrderOf(key)};
    for (auto it = value.begin(); it != value.end(); ++it)
        if (auto r = InsertRows(insert, below, it.key(), it.value()); !r) return r;
    return Result<void>::Success();
}

constexpr const char* kInsert = "INSERT INTO nodes(parent, keyRank, keyNum, key, kind, value, grand, parentRank, parentNum) "
                                "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)";

} // namespace

// Expects the old subtree to be gone and the parents to be there, which Apply() sees to. The
// recursion in InsertRows() shares the one statement fetched here.
Result<void> SqliteJsonTree::Insert(const DatabasePath& path, const json& stored) {
    auto insert = Statement(kInsert);
    if (!insert) return Fail(insert);
    // The root gets no row of its own; its members are inserted as top-level nodes, whose parent
    // is empty text.
    if (path.IsRoot()) {
        assert(stored.is_object());
        const Place top{"", std::nullopt};
        for (auto it = stored.begin(); it != stored.end(); ++it)
            if (auto r = InsertRows(*insert.Value(), top, it.key(), it.value()); !r) return r;
        return Result<void>::Success();
    }
    return InsertRows(*insert.Value(), PlaceOf(path), path.Key(), stored);
}

// Walks from the top down to the parent of `path` and makes each ancestor an object. For
// "/users/7/name" in an empty tree it adds the rows of "/users" and "/users/7"; the last name is
// left to Insert(). Without these rows LoadNode() would take the ancestors for missing nodes.
Result<void> SqliteJsonTree::EnsureParents(const DatabasePath& path) {
    DatabasePath ancestor;
    bool missing = false; // below a missing node, every node is missing
    const auto& names = path.Segments();
    for (size_t i = 0; i + 1 < names.size(); ++i) {
        ancestor = ancestor.Child(names[i]);
        if (!missing) {
            auto kind = Statement("SELECT kind FROM nodes WHERE parent = ?1 AND keyRank = ?2 AND keyNum = ?3 AND key = ?4");
            if (!kind) return Fail(kind);
            SqliteStatement& s = *kind.Value();
            s.Bind(1, std::string_view(ancestor.Parent().String()));
            BindKey(s, 2, ancestor.Key());
            auto row = s.Step();
            if (!row) return Fail(row);
            // Both facts are taken before Reset() ends the row, and the reset comes before the
            // UPDATE below changes that same row.
            const bool exists = row.Value();
            const bool leaf = exists && s.Int(0) != kObject;
            s.Reset();
            // The old value is lost: if "/a" holds 5, writing "/a/b" makes "/a" an object with
            // kind and value as in any other object row.
            if (leaf) {
                // Writing below a leaf turns it into an object.
                auto update = Statement("UPDATE nodes SET kind = ?5, value = 0 "
                                        "WHERE parent = ?1 AND keyRank = ?2 AND keyNum = ?3 AND key = ?4");
                if (!update) return Fail(update);
                update.Value()->Bind(1, std::string_view(ancestor.Parent().String())).Bind(5, kObject);
                BindKey(*update.Value(), 2, ancestor.Key());
                if (auto r = update.Value()->Run(); !r) return r;
            }
            if (exists) continue;
            missing = true;
        }
        // An object row whose children the write below adds.
        auto insert = Statement(kInsert);
        if (!insert) return Fail(insert);
        // json() is null, for which BindValue() stores 0, the value that object rows have.
        if (auto r = InsertRow(*insert.Value(), PlaceOf(ancestor), ancestor.Key(), kObject, json()); !r) return r;
    }
    return Result<void>::Success();
}

// Starts at the parent of a deleted node and climbs until it finds a node that still has children.
// If "name" was the only node below "/users/7", and 7 the only user, both "/users/7" and "/users"
// go. This keeps empty objects from lingering as rows, where a query would count them as children.
Result<void> SqliteJsonTree::PruneEmpty(const DatabasePath& path) {
    for (DatabasePath node = path; !node.IsRoot(); node = node.Parent()) {
        auto any = Statement("SELECT 1 FROM nodes WHERE parent = ?1 LIMIT 1");
        if (!any) return Fail(any);
        any.Value()->Bind(1, std::string_view(node.String()));
        auto row = any.Value()->Step();
        if (!row) return Fail(row);
        // Only one row was asked for, so the statement is reset before the DELETE changes the
        // table.
        any.Value()->Reset();
        if (row.Value()) return Result<void>::Success();

        // Only an object row can have lost its last child; a leaf or a missing node ends the walk.
        auto remove = Statement("DELETE FROM nodes WHERE parent = ?1 AND keyRank = ?2 AND keyNum = ?3 AND key = ?4 "
                                "AND kind = ?5");
        if (!remove) return Fail(remove);
        // The test on kind protects leaves: deleting "/a/b" while "/a" holds 5 finds no children
        // below "/a", but must leave the 5 alone.
        remove.Value()->Bind(1, std::string_view(node.Parent().String())).Bind(5, kObject);
        BindKey(*remove.Value(), 2, node.Key());
        if (auto r = remove.Value()->Run(); !r) return r;
        // Changes() reports on the latest statement that changed rows, so it has to be asked right
        // after the DELETE.
        if (db_.Changes() == 0) return Result<void>::Success();
    }
    return Result<void>::Success();
}

} // namespace platform
