#include "platform/sqlite/SqliteConnection.h"

#include "engine/core/Log.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cassert>
#include <chrono>
#include <ctime>
#include <system_error>
#include <utility>

namespace platform {

namespace {

std::string ErrorOf(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

bool IsDamage(int code) {
    code &= 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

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
        if (verdict.compare(start, 3, "***") != 0 && end > start) return verdict.substr(start, end - start);
        start = end + 1;
    }
    return verdict;
}

} // namespace

// --- SqliteStatement -------------------------------------------------------------------------

SqliteStatement::~SqliteStatement() {
    if (statement_) sqlite3_finalize(statement_);
}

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

SqliteStatement& SqliteStatement::Reset() {
    assert(statement_);
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
    return *this;
}

// Binding only fails for an index out of range or a misuse: programmer errors.
SqliteStatement& SqliteStatement::Bind(int index, int64_t value) {
    [[maybe_unused]] int rc = sqlite3_bind_int64(statement_, index, value);
    assert(rc == SQLITE_OK);
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, double value) {
    [[maybe_unused]] int rc = sqlite3_bind_double(statement_, index, value);
    assert(rc == SQLITE_OK);
    return *this;
}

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
    sqlite3_reset(statement_);
    return engine::Result<bool>::Failure(std::move(message));
}

engine::Result<void> SqliteStatement::Run() {
    for (;;) {
        auto row = Step();
        if (!row) return engine::Result<void>::Failure(row.ErrorText());
        if (!row.Value()) return engine::Result<void>::Success();
    }
}

SqliteStatement::ColumnType SqliteStatement::TypeOf(int column) const {
    switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_INTEGER: return ColumnType::Integer;
    case SQLITE_FLOAT: return ColumnType::Real;
    case SQLITE_TEXT: return ColumnType::Text;
    case SQLITE_BLOB: return ColumnType::Blob;
    default: return ColumnType::Null;
    }
}

int64_t SqliteStatement::Int(int column) const { return sqlite3_column_int64(statement_, column); }

double SqliteStatement::Real(int column) const { return sqlite3_column_double(statement_, column); }

std::string SqliteStatement::Text(int column) const {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    int size = sqlite3_column_bytes(statement_, column);
    return bytes ? std::string(bytes, static_cast<size_t>(size)) : std::string();
}

uint64_t SqliteStatement::TakeSteps() {
    return static_cast<uint64_t>(sqlite3_stmt_status(statement_, SQLITE_STMTSTATUS_VM_STEP, /*reset=*/1));
}

// --- SqliteConnection ------------------------------------------------------------------------

SqliteConnection::~SqliteConnection() { Close(); }

SqliteConnection::SqliteConnection(SqliteConnection&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), setAsidePath_(std::move(other.setAsidePath_)) {}

SqliteConnection& SqliteConnection::operator=(SqliteConnection&& other) noexcept {
    if (this != &other) {
        Close();
        db_ = std::exchange(other.db_, nullptr);
        setAsidePath_ = std::move(other.setAsidePath_);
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
    std::string text(sql);
    char* error = nullptr;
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
    if (sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement,
                           nullptr) != SQLITE_OK) {
        return engine::Result<SqliteStatement>::Failure(ErrorOf(db_));
    }
    return SqliteStatement(statement, db_);
}

engine::Result<SqliteConnection> SqliteConnection::OpenRaw(const std::string& name, const SqliteOpenOptions& options,
                                                           bool& damaged) {
    damaged = false;
    sqlite3* db = nullptr;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        std::string message = ErrorOf(db);
        sqlite3_close_v2(db);
        return engine::Result<SqliteConnection>::Failure(std::move(message));
    }
    SqliteConnection connection(db);
    sqlite3_busy_timeout(db, options.busyTimeoutMs);
    sqlite3_extended_result_codes(db, 1);

    auto fail = [&](bool isDamage, std::string message) {
        damaged = isDamage;
        return engine::Result<SqliteConnection>::Failure(std::move(message));
    };
    if (options.setUp) {
        auto setUp = options.setUp(connection);
        if (!setUp) return fail(IsDamage(sqlite3_errcode(db)), setUp.ErrorText());
    }
    if (options.checkIntegrity) {
        auto check = connection.Prepare("PRAGMA quick_check");
        if (!check) return fail(IsDamage(sqlite3_errcode(db)), check.ErrorText());
        auto row = check.Value().Step();
        if (!row) return fail(IsDamage(sqlite3_errcode(db)), row.ErrorText());
        if (!row.Value()) return fail(true, "the integrity check said nothing");
        if (std::string verdict = check.Value().Text(0); verdict != "ok") return fail(true, FirstProblem(verdict));
    }
    return connection;
}

engine::Result<SqliteConnection> SqliteConnection::Open(const std::filesystem::path& file,
                                                        const SqliteOpenOptions& options) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);

    bool damaged = false;
    auto first = OpenRaw(file.string(), options, damaged);
    if (first || !damaged) return first;

    // The file is there but unusable: keep it for a post-mortem and start a new one.
    const std::filesystem::path aside = SetAsideName(file);
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        return engine::Result<SqliteConnection>::Failure(
            fmt::format("{} is damaged and cannot be moved aside: {}", file.string(), ec.message()));
    }
    for (const char* companion : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path from = file.string() + companion;
        if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, aside.string() + companion, ec);
    }
    engine::LogError(fmt::format("{} was damaged ({}); it was moved to {} and an empty one was started",
                                 file.string(), first.ErrorText(), aside.string()));

    auto second = OpenRaw(file.string(), options, damaged);
    if (second) second.Value().setAsidePath_ = aside;
    return second;
}

engine::Result<SqliteConnection> SqliteConnection::OpenInMemory(const SqliteOpenOptions& options) {
    bool damaged = false;
    return OpenRaw(":memory:", options, damaged);
}

} // namespace platform
