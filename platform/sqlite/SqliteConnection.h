#pragma once
// A thin, owning wrapper over one SQLite connection and its prepared statements, shared by the
// settings store and the embedded cloud database.
//
// - Every value reaches SQL through Bind(): no text is ever pasted into a statement.
// - A file that turns out to be damaged (not a database, or failing the integrity check) is
//   moved aside under "<name>.damaged-<UTC time>" (with its -wal/-shm companions, so the pair
//   can still be opened for a post-mortem), logged once with LogError, and recorded in
//   SetAsideFiles. When the owner keeps a last good copy (BackupTo) and that copy passes the
//   integrity check, it takes the file's place; otherwise a fresh file is started. The app
//   keeps running either way.
// - Files are private to the user: created 0600 (SQLite gives -wal/-shm the mode of the main
//   file), an existing file of ours is made 0600 at opening.
// - A connection is used by one thread at a time (the store's owner or the database worker).

#include "engine/core/Result.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqliteConnection;

// One prepared statement. Parameters are numbered from 1, columns from 0 (as in SQLite).
class SqliteStatement {
public:
    SqliteStatement() = default;
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool IsValid() const { return statement_ != nullptr; }

    // Clears the previous run and its bindings, so a cached statement starts afresh.
    SqliteStatement& Reset();
    SqliteStatement& Bind(int index, int64_t value);
    SqliteStatement& Bind(int index, double value);
    SqliteStatement& Bind(int index, std::string_view text);
    SqliteStatement& BindNull(int index);

    // Runs one step: true when a row is ready, false when the statement is done.
    engine::Result<bool> Step();
    // Runs the statement to its end, ignoring rows (writes).
    engine::Result<void> Run();

    enum class ColumnType { Integer, Real, Text, Blob, Null };
    ColumnType TypeOf(int column) const;
    int64_t Int(int column) const;
    double Real(int column) const;
    std::string Text(int column) const;

    // The steps SQLite's engine made for this statement since the last call (a measure of the
    // rows it visited, returned or not).
    uint64_t TakeSteps();

private:
    friend class SqliteConnection;
    SqliteStatement(sqlite3_stmt* statement, sqlite3* db) : statement_(statement), db_(db) {}

    sqlite3_stmt* statement_ = nullptr;
    sqlite3* db_ = nullptr;
};

struct SqliteOpenOptions {
    // Runs on every opening, e.g. pragmas and CREATE TABLE IF NOT EXISTS. A failure that SQLite
    // reports as "not a database" or "malformed" counts as damage.
    std::function<engine::Result<void>(SqliteConnection&)> setUp{};
    // Also run "PRAGMA quick_check" after setUp when the file held data before this opening (a
    // file created now has nothing to check). It reads the whole file.
    bool checkIntegrity = false;
    // The owner's last good copy of the file (written by BackupTo): restored when the file is
    // found damaged. Empty: no copy is kept.
    std::filesystem::path lastGoodCopy{};
    // How long a statement waits for another connection's lock before failing.
    int busyTimeoutMs = 5000;
};

class SqliteConnection {
public:
    SqliteConnection() = default;
    ~SqliteConnection();
    SqliteConnection(SqliteConnection&& other) noexcept;
    SqliteConnection& operator=(SqliteConnection&& other) noexcept;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Opens (creating it and its folder if needed) the database file at `file`, setting a
    // damaged file aside as described at the top of this file. Fails only when no usable file
    // can be had at that place (an unwritable folder, a path that is a directory...).
    static engine::Result<SqliteConnection> Open(const std::filesystem::path& file, const SqliteOpenOptions& options);
    // A private in-memory database, for when the file cannot be used at all.
    static engine::Result<SqliteConnection> OpenInMemory(const SqliteOpenOptions& options);

    bool IsOpen() const { return db_ != nullptr; }

    // Runs constant SQL (no parameters, possibly several statements).
    engine::Result<void> Execute(std::string_view sql);
    engine::Result<SqliteStatement> Prepare(std::string_view sql);
    // Rows changed by the last INSERT, UPDATE or DELETE.
    int64_t Changes() const;

    // Where a damaged file was moved on the last Open(), empty when none was.
    const std::filesystem::path& SetAsidePath() const { return setAsidePath_; }
    // True when that damaged file was replaced by its last good copy.
    bool RestoredFromCopy() const { return restoredFromCopy_; }
    // True when the file did not exist (or was empty) before Open() created it (known from
    // setUp on).
    bool IsNewFile() const { return newFile_; }

    // For setUp: puts the file in WAL mode with the given `synchronous` level ("FULL",
    // "NORMAL") and makes sure the schema exists. On a new file the mode change and `schema` run
    // with syncing off and are then made durable with one fdatasync of the file and one of its
    // folder (instead of a sync at every step); on an existing one it runs in one transaction
    // (its statements are "IF NOT EXISTS": nothing is written when all is there).
    engine::Result<void> PrepareWal(std::string_view synchronous, std::string_view schema);

    // Writes a consistent copy of the whole database to `copy` with SQLite's online backup: into
    // "<copy>.tmp", made durable, then renamed over `copy`, so a crash at any moment leaves the
    // previous copy or the new one, never half of one.
    engine::Result<void> BackupTo(const std::filesystem::path& copy);

private:
    explicit SqliteConnection(sqlite3* db) : db_(db) {}
    // `damaged` tells a damaged file apart from other failures.
    static engine::Result<SqliteConnection> OpenRaw(const std::string& name, const SqliteOpenOptions& options,
                                                    bool check, bool newFile, bool& damaged);
    // Moves a damaged file and its companions aside; the new place, or a failure.
    static engine::Result<std::filesystem::path> MoveAside(const std::filesystem::path& file);
    void Close();

    sqlite3* db_ = nullptr;
    std::filesystem::path file_;
    std::filesystem::path setAsidePath_;
    bool restoredFromCopy_ = false;
    bool newFile_ = false;
};

} // namespace platform
