/*
 * Opens SQLite files through one checked path, replaces a damaged file with its last good copy or
 * an empty one, and wraps prepared statements so that errors come back as Result values. Open()
 * prepares the file on disk, then hands it to OpenRaw(), which runs the owner's setUp and the
 * optional integrity check and tells damage apart from other failures. Only damage leads to
 * MoveAside() and a second opening. PrepareWal() is meant to run inside setUp and relies on the
 * file name and new-file flag that OpenRaw() stores beforehand. Statements keep the raw connection
 * handle, which they need for error texts.
 */
#include "platform/sqlite/SqliteConnection.h"

#include "engine/core/Log.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include "platform/system/AppFolders.h"
#include "platform/system/SetAsideFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cassert>
#include <chrono>
#include <ctime>
#include <system_error>
#include <utility>

namespace platform {

namespace {

std::string ErrorOf(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// OpenRaw() turns extended result codes on, and these keep the primary code in their low byte. For
// example SQLITE_CORRUPT_INDEX is 779, and 779 & 0xff is 11, which is SQLITE_CORRUPT. Without the
// mask such variants would not count as damage.
bool IsDamage(int code) {
    code &= 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

// The stamp has no colons or spaces, so it can go straight into a file name; with a four-digit
// year it takes 16 characters of the 32.
std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &tm);
    return text;
}

// Picks "<file>.damaged-<stamp>" or, when several damaged files are set aside within one
// second, "<file>.damaged-<stamp>-2", "-3"...
std::filesystem::path SetAsideName(const std::filesystem::path& file) {
    std::error_code ec;
    const std::string base = file.string() + ".damaged-" + UtcStamp();
    std::filesystem::path candidate = base;
    // The first name has no number, so counting starts at 2: if the base and "-2" are taken, the
    // result is "-3". When exists() itself fails it returns false, which ends the loop with the
    // current candidate.
    for (int n = 2; std::filesystem::exists(candidate, ec); ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}

// The integrity check lists every problem it found, under a "*** in database main ***" banner;
// the first problem is enough for the log.
std::string FirstProblem(const std::string& verdict) {
    size_t start = 0;
    while (start < verdict.size()) {
        size_t end = verdict.find('\n', start);
        if (end == std::string::npos) end = verdict.size();
        // Skips banner lines and empty lines. With "*** in database main ***\nPage 3: bad", the
        // first pass finds the newline at 24 and moves start to 25; the second returns "Page 3:
        // bad". A verdict made only of banners is returned whole, so the log still gets some text.
        if (verdict.compare(start, 3, "***") != 0 && end > start) return verdict.substr(start, end - start);
        start = end + 1;
    }
    return verdict;
}

// Makes an existing file of ours private; creates a missing one empty and private (SQLite takes
// an empty file for a new database). True when the file holds data already.
bool PrepareFile(const std::filesystem::path& file) {
    struct stat info{};
    if (::stat(file.c_str(), &info) == 0) {
        // Only the owner may change a file's mode, so files of other users are left as they are,
        // and a file that is already 0600 is not touched.
        if (S_ISREG(info.st_mode) && (info.st_mode & 0777) != 0600 && info.st_uid == ::getuid())
            (void)::chmod(file.c_str(), 0600);
        // An empty file counts as having no data, the same as a missing one, so Open() treats both
        // as new and skips the integrity check.
        return S_ISREG(info.st_mode) && info.st_size > 0;
    }
    // The mode is given at creation, so the file is at no moment readable by others. O_EXCL makes
    // the call fail rather than open a file that another process created since the stat.
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
    return false;
}

// Unlike PrepareFile(), this does not create a missing file, so it can be called on companions
// that may not exist.
void MakePrivate(const std::filesystem::path& file) {
    struct stat info{};
    if (::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::getuid())
        (void)::chmod(file.c_str(), 0600);
}

// A new or renamed file is only sure to survive a power cut once the folder entry naming it is on
// disk too; syncing the file alone does not cover that. A bare file name has no parent path, so
// the current folder is used.
bool SyncFolderOf(const std::filesystem::path& file) {
    std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace

// --- SqliteStatement -------------------------------------------------------------------------

SqliteStatement::~SqliteStatement() {
    if (statement_) sqlite3_finalize(statement_);
}

// The source is left without a statement, so exactly one of the two objects finalises it.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)), db_(std::exchange(other.db_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        if (statement_) sqlite3_finalize(statement_);
        statement_ = std::exchange(other.statement_, nullptr);
        db_ = std::exchange(other.db_, nullptr);
    }
    return *this;
}

// Must come between a Step() and the next Bind(): SQLite refuses to bind to a statement that has
// been stepped and not reset. After the bindings are cleared, a parameter that is not bound again
// reads as NULL. The code from sqlite3_reset() only repeats the error of the last step, which
// Step() has already returned.
SqliteStatement& SqliteStatement::Reset() {
    assert(statement_);
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
    return *this;
}

// Binding only fails for an index out of range or a misuse: programmer errors.
SqliteStatement& SqliteStatement::Bind(int index, int64_t value) {
    // The call stands outside the assert so that it still runs in builds where asserts are
    // compiled out; rc is then unused.
    [[maybe_unused]] int rc = sqlite3_bind_int64(statement_, index, value);
    assert(rc == SQLITE_OK);
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, double value) {
    [[maybe_unused]] int rc = sqlite3_bind_double(statement_, index, value);
    assert(rc == SQLITE_OK);
    return *this;
}

// The length is passed along, so the text needs no terminating zero. A view whose data pointer is
// null binds SQL NULL, while an empty view of a real string binds an empty text.
SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT: SQLite copies the bytes, so the caller's buffer need not outlive Step().
    [[maybe_unused]] int rc =
        sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    assert(rc == SQLITE_OK);
    return *this;
}

SqliteStatement& SqliteStatement::BindNull(int index) {
    [[maybe_unused]] int rc = sqlite3_bind_null(statement_, index);
    assert(rc == SQLITE_OK);
    return *this;
}

engine::Result<bool> SqliteStatement::Step() {
    assert(statement_);
    int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // sqlite3_reset() returns the same code; resetting here keeps the connection's error state
    // (read by the damage check) and frees locks right away.
    std::string message = ErrorOf(db_);
    // The message is copied before this call because SQLite's error text may be overwritten by
    // later calls on the connection.
    sqlite3_reset(statement_);
    return engine::Result<bool>::Failure(std::move(message));
}

engine::Result<void> SqliteStatement::Run() {
    for (;;) {
        auto row = Step();
        // Two questions are asked of the same Result: whether the step failed, and only then
        // whether its value says that another row is there. The loop goes on while rows come.
        if (!row) return engine::Result<void>::Failure(row.ErrorText());
        if (!row.Value()) return engine::Result<void>::Success();
    }
}

// Ask for the type before reading the column in another form: once SQLite has converted a value,
// the type it reports is undefined.
SqliteStatement::ColumnType SqliteStatement::TypeOf(int column) const {
    switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_INTEGER: return ColumnType::Integer;
    case SQLITE_FLOAT: return ColumnType::Real;
    case SQLITE_TEXT: return ColumnType::Text;
    case SQLITE_BLOB: return ColumnType::Blob;
    default: return ColumnType::Null;
    }
}

// SQLite converts where it can and gives 0 for NULL, so a caller that must tell NULL from 0 asks
// TypeOf() first.
int64_t SqliteStatement::Int(int column) const { return sqlite3_column_int64(statement_, column); }

double SqliteStatement::Real(int column) const { return sqlite3_column_double(statement_, column); }

std::string SqliteStatement::Text(int column) const {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    // The size is asked after the text, since fetching the text may convert the value and change
    // its length. Using the size keeps zero bytes inside the text, and the copy is needed because
    // SQLite's buffer only lasts until the next step, reset or conversion. NULL comes back as an
    // empty string.
    int size = sqlite3_column_bytes(statement_, column);
    return bytes ? std::string(bytes, static_cast<size_t>(size)) : std::string();
}

// Reading the counter also sets it to zero: if the engine makes 40 steps, then 15 more, two calls
// return 40 and 15, not 40 and 55.
uint64_t SqliteStatement::TakeSteps() {
    return static_cast<uint64_t>(sqlite3_stmt_status(statement_, SQLITE_STMTSTATUS_VM_STEP, /*reset=*/1));
}

// --- SqliteConnection ------------------------------------------------------------------------

SqliteConnection::~SqliteConnection() { Close(); }

// Statements prepared earlier stay valid after the move, because they hold the sqlite3 handle
// itself and not the address of this object.
SqliteConnection::SqliteConnection(SqliteConnection&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)),
      file_(std::move(other.file_)),
      setAsidePath_(std::move(other.setAsidePath_)),
      restoredFromCopy_(other.restoredFromCopy_),
      newFile_(other.newFile_) {}

SqliteConnection& SqliteConnection::operator=(SqliteConnection&& other) noexcept {
    if (this != &other) {
        // The connection held so far is closed before its handle is overwritten, as nothing else
        // would close it.
        Close();
        db_ = std::exchange(other.db_, nullptr);
        file_ = std::move(other.file_);
        setAsidePath_ = std::move(other.setAsidePath_);
        restoredFromCopy_ = other.restoredFromCopy_;
        newFile_ = other.newFile_;
    }
    return *this;
}

void SqliteConnection::Close() {
    // sqlite3_close_v2 defers the close until the last statement is finalised, so the order in
    // which an owner destroys its cached statements and its connection does not matter.
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

engine::Result<void> SqliteConnection::Execute(std::string_view sql) {
    assert(db_);
    // sqlite3_exec() needs a terminating zero, which a string_view does not promise.
    std::string text(sql);
    char* error = nullptr;
    // Execution stops at the first statement that fails; those before it have already run. The
    // error text is allocated by SQLite and must be given back with sqlite3_free(), which accepts
    // null.
    if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : ErrorOf(db_);
        sqlite3_free(error);
        return engine::Result<void>::Failure(std::move(message));
    }
    return engine::Result<void>::Success();
}

int64_t SqliteConnection::Changes() const { return db_ ? sqlite3_changes64(db_) : 0; }

engine::Result<SqliteStatement> SqliteConnection::Prepare(std::string_view sql) {
    assert(db_);
    sqlite3_stmt* statement = nullptr;
    // Only the first statement in `sql` is compiled, and whatever follows it is ignored. Text with
    // no statement in it, such as a lone comment, succeeds but yields a statement whose IsValid()
    // is false. The persistent flag tells SQLite that the statement will be kept and reused.
    if (sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement,
                           nullptr) != SQLITE_OK) {
        return engine::Result<SqliteStatement>::Failure(ErrorOf(db_));
    }
    return SqliteStatement(statement, db_);
}

engine::Result<SqliteConnection> SqliteConnection::OpenRaw(const std::string& name, const SqliteOpenOptions& options,
                                                           bool check, bool newFile, bool& damaged) {
    damaged = false;
    sqlite3* db = nullptr;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    // SQLite usually reads nothing from the file at this point, so a file that is not a database
    // tends to show up only in setUp or the check below. Even a failed open can leave a handle,
    // which has to be closed.
    if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        std::string message = ErrorOf(db);
        sqlite3_close_v2(db);
        return engine::Result<SqliteConnection>::Failure(std::move(message));
    }
    // From here the connection object owns the handle, so each early return below closes it.
    SqliteConnection connection(db);
    connection.file_ = name;
    // Set before setUp runs, because PrepareWal() chooses its path by the file name and this flag.
    connection.newFile_ = newFile;
    sqlite3_busy_timeout(db, options.busyTimeoutMs);
    sqlite3_extended_result_codes(db, 1);

    auto fail = [&](bool isDamage, std::string message) {
        damaged = isDamage;
        return engine::Result<SqliteConnection>::Failure(std::move(message));
    };
    if (options.setUp) {
        auto setUp = options.setUp(connection);
        // The code is that of the latest call on this connection, so setUp should return as soon
        // as a call fails; further calls may hide the damage.
        if (!setUp) return fail(IsDamage(sqlite3_errcode(db)), setUp.ErrorText());
    }
    if (check) {
        auto quickCheck = connection.Prepare("PRAGMA quick_check");
        if (!quickCheck) return fail(IsDamage(sqlite3_errcode(db)), quickCheck.ErrorText());
        auto row = quickCheck.Value().Step();
        if (!row) return fail(IsDamage(sqlite3_errcode(db)), row.ErrorText());
        // A sound database yields one row, "ok". No row or another text counts as damage even
        // though SQLite reported no error code.
        if (!row.Value()) return fail(true, "the integrity check said nothing");
        if (std::string verdict = quickCheck.Value().Text(0); verdict != "ok") return fail(true, FirstProblem(verdict));
    }
    return connection;
}

// The main file goes first: if it cannot be moved, its companions stay beside it and the set
// remains whole. Afterwards "a.db-wal" becomes "a.db.damaged-<stamp>-wal", the name under which
// SQLite looks for it next to the moved file. A WAL left behind would sit beside the replacement
// file instead.
engine::Result<std::filesystem::path> SqliteConnection::MoveAside(const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::path aside = SetAsideName(file);
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        return engine::Result<std::filesystem::path>::Failure(
            fmt::format("{} is damaged and cannot be moved aside: {}", file.string(), ec.message()));
    }
    MakePrivate(aside);
    for (const char* companion : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path from = file.string() + companion;
        if (std::filesystem::exists(from, ec)) {
            std::filesystem::rename(from, aside.string() + companion, ec);
            MakePrivate(aside.string() + companion);
        }
    }
    return aside;
}

engine::Result<SqliteConnection> SqliteConnection::Open(const std::filesystem::path& file,
                                                        const SqliteOpenOptions& options) {
    std::error_code ec;
    if (file.has_parent_path()) (void)AppFolders::EnsurePrivateFolder(file.parent_path());

    // This has to be known before SQLite opens the file, since setUp may write to it and an empty
    // file would then no longer look new.
    const bool hadData = PrepareFile(file);
    bool damaged = false;
    auto first = OpenRaw(file.string(), options, options.checkIntegrity && hadData, !hadData, damaged);
    // Failures other than damage, such as a lock held too long, go back to the caller and the file
    // stays where it is.
    if (first || !damaged) return first;

    // The file is there but unusable: keep it for a post-mortem and put the last good copy, or
    // a new file, in its place.
    auto aside = MoveAside(file);
    if (!aside) return engine::Result<SqliteConnection>::Failure(aside.ErrorText());

    bool restored = false;
    if (!options.lastGoodCopy.empty() && std::filesystem::exists(options.lastGoodCopy, ec)) {
        bool copyDamaged = false;
        bool copyGood = false;
        std::string copyProblem;
        {
            SqliteOpenOptions checkOnly;
            checkOnly.busyTimeoutMs = options.busyTimeoutMs;
            auto copy = OpenRaw(options.lastGoodCopy.string(), checkOnly, /*check=*/true, /*newFile=*/false, copyDamaged);
            copyGood = copy.Ok();
            if (!copyGood) copyProblem = copy.ErrorText();
        } // the copy is closed before it is copied
        if (copyGood) {
            std::filesystem::copy_file(options.lastGoodCopy, file, std::filesystem::copy_options::overwrite_existing, ec);
            restored = !ec;
            if (ec) engine::LogError(fmt::format("the last good copy {} cannot be restored: {}",
                                                 options.lastGoodCopy.string(), ec.message()));
            MakePrivate(file);
        } else if (copyDamaged) {
            // Only a copy found damaged is moved away; one that failed for another reason, such as
            // a lock, keeps its place.
            auto copyAside = MoveAside(options.lastGoodCopy);
            engine::LogError(fmt::format("the last good copy {} is damaged too ({}); it was moved to {}",
                                         options.lastGoodCopy.string(), copyProblem,
                                         copyAside ? copyAside.Value().string() : copyAside.ErrorText()));
        }
    }
    if (restored) {
        engine::LogError(fmt::format("{} was damaged ({}); it was moved to {} and its last good copy put in its place",
                                     file.string(), first.ErrorText(), aside.Value().string()));
    } else {
        engine::LogError(fmt::format("{} was damaged ({}); it was moved to {} and an empty one was started",
                                     file.string(), first.ErrorText(), aside.Value().string()));
    }
    SetAsideFiles::Record({.original = file, .aside = aside.Value(), .restoredFromCopy = restored});

    // Creates the empty private file when nothing was restored, so that SQLite does not create it
    // with a wider mode.
    PrepareFile(file);
    // A restored copy is checked again as the file now in use, if the owner asked for checks, and
    // is not new; a fresh file is new and needs no check. The flag decides which path PrepareWal()
    // takes.
    auto second = OpenRaw(file.string(), options, /*check=*/restored && options.checkIntegrity, !restored, damaged);
    if (!second && restored) {
        // The copy passed its check a moment ago; if it still cannot be opened, start empty.
        (void)MoveAside(file);
        restored = false;
        PrepareFile(file);
        second = OpenRaw(file.string(), options, /*check=*/false, /*newFile=*/true, damaged);
    }
    if (second) {
        second.Value().setAsidePath_ = aside.Value();
        second.Value().restoredFromCopy_ = restored;
    }
    return second;
}

engine::Result<void> SqliteConnection::PrepareWal(std::string_view synchronous, std::string_view schema) {
    const std::string keepSync = fmt::format("PRAGMA synchronous={};", synchronous);
    // An in-memory database has no file or folder to sync, so it takes the ordinary path even
    // though it is flagged as new.
    const bool onDisk = file_ != ":memory:";
    if (newFile_ && onDisk) {
        auto made = Execute(fmt::format("PRAGMA synchronous=OFF; PRAGMA journal_mode=WAL; BEGIN IMMEDIATE; {} COMMIT;"
                                        "PRAGMA wal_checkpoint(TRUNCATE);",
                                        schema));
        if (!made) return made;
        // The sync goes through SQLite's own handle of the file: closing another descriptor of
        // it would drop every POSIX lock this process holds on it, and another process opening
        // the database would then take it for unused and delete the WAL under our writes.
        sqlite3_file* handle = nullptr;
        bool synced = sqlite3_file_control(db_, "main", SQLITE_FCNTL_FILE_POINTER, &handle) == SQLITE_OK && handle &&
                      handle->pMethods && handle->pMethods->xSync(handle, SQLITE_SYNC_NORMAL | SQLITE_SYNC_DATAONLY) == SQLITE_OK;
        if (!synced || !SyncFolderOf(file_)) return engine::Result<void>::Failure("the new file cannot be written to disk");
        // Syncing was switched off above, so the requested level has to be set again before the
        // owner's own writes begin.
        return Execute(keepSync);
    }
    // "IF NOT EXISTS" statements that find everything in place change no page, so this
    // transaction commits without writing or syncing anything.
    if (auto mode = Execute("PRAGMA journal_mode=WAL;" + keepSync); !mode) return mode;
    // IMMEDIATE takes the write lock at the start, so a second process opening the same file waits
    // there, up to the busy timeout, instead of failing halfway through the schema.
    return Execute(fmt::format("BEGIN IMMEDIATE; {} COMMIT;", schema));
}

engine::Result<void> SqliteConnection::BackupTo(const std::filesystem::path& copy) {
    assert(db_);
    const std::filesystem::path temporary = copy.string() + ".tmp";
    std::error_code ec;
    std::filesystem::remove(temporary, ec);
    // A journal left by an interrupted run could be taken by SQLite for unfinished work on the new
    // temporary file and played back into it.
    std::filesystem::remove(temporary.string() + "-journal", ec);
    PrepareFile(temporary);
    sqlite3* dest = nullptr;
    // Shared by the failures below: closes the target if it is still open and removes the
    // temporary file, leaving the previous copy untouched.
    auto fail = [&](std::string message) {
        if (dest) sqlite3_close_v2(dest);
        std::filesystem::remove(temporary, ec);
        return engine::Result<void>::Failure(std::move(message));
    };
    if (sqlite3_open_v2(temporary.c_str(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
        return fail(ErrorOf(dest));
    // The copy is written once and renamed: it needs no journal, and one fdatasync after the
    // close (below) puts its pages on disk before the rename makes it the copy.
    sqlite3_exec(dest, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;", nullptr, nullptr, nullptr);
    sqlite3_backup* backup = sqlite3_backup_init(dest, "main", db_, "main");
    if (!backup) return fail(ErrorOf(dest));
    // -1 copies all pages in a single step, so the copy shows the database at one moment. Any
    // result but SQLITE_DONE, such as a busy lock, means that it is incomplete.
    int rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) return fail(fmt::format("the backup stopped: {}", sqlite3_errstr(rc)));
    // The plain close is used because it reports a connection that is still in use, where the v2
    // form would put the close off and the file might not be finished.
    if (sqlite3_close(dest) != SQLITE_OK) return fail("the copy cannot be closed");
    // Tells fail() that there is nothing left to close; otherwise a later failure would close the
    // same handle twice.
    dest = nullptr;
    // Opening and closing a separate descriptor would drop this process's POSIX locks on the file,
    // which does no harm here because the connection to the temporary file is already closed.
    int fd = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
    bool synced = fd >= 0 && ::fdatasync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (!synced) return fail("the copy cannot be written to disk");
    // Both names are in the same folder, so the rename replaces the old copy in one step.
    std::filesystem::rename(temporary, copy, ec);
    if (ec) return fail(fmt::format("the copy cannot take its place: {}", ec.message()));
    // The result is not used: the rename has taken effect, and if the folder entry is lost in a
    // crash, the name still leads to the previous copy.
    SyncFolderOf(copy);
    return engine::Result<void>::Success();
}

engine::Result<SqliteConnection> SqliteConnection::OpenInMemory(const SqliteOpenOptions& options) {
    bool damaged = false;
    return OpenRaw(":memory:", options, /*check=*/false, /*newFile=*/true, damaged);
}

} // namespace platform
