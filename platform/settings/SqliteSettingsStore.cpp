/*
 * Keeps each setting as one row of a SQLite table: its key, a type number and a value that is an
 * integer or text. The constructor opens the file, or a database in memory if that fails, and
 * prepares four statements that are reused for every later call. Getters go through Read and
 * compare the stored type with the one asked for; setters go through Write. Each use of a
 * statement happens under mutex_, because binding and stepping change the statement. After a
 * change to a key in keysWithCopy_, the same call also rewrites the copy file.
 */
#include "platform/settings/SqliteSettingsStore.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <bit>
#include <cassert>

namespace platform {

namespace {

// A new file gets its schema in one step made durable by one sync (PrepareWal). An existing file
// is checked for damage at each opening (a small file: one read, no write); a new one has
// nothing to check. Each setter then syncs its own commit (FULL).
SqliteOpenOptions StoreOptions(std::filesystem::path copy) {
    SqliteOpenOptions options;
    options.checkIntegrity = true;
    options.lastGoodCopy = std::move(copy);
    options.setUp = [](SqliteConnection& db) {
        // The value column has no declared type, so SQLite keeps what is bound as it is: the text
        // "12" stays text and does not become a number.
        return db.PrepareWal("FULL",
                             "CREATE TABLE IF NOT EXISTS settings("
                             "  key TEXT PRIMARY KEY NOT NULL,"
                             "  type INTEGER NOT NULL,"
                             "  value"
                             ") WITHOUT ROWID;");
    };
    return options;
}

} // namespace

SqliteSettingsStore::SqliteSettingsStore(std::filesystem::path file, Options options)
    : file_(std::move(file)), keysWithCopy_(std::move(options.keysWithCopy)) {
    // Without listed keys the path stays empty, which RefreshCopy takes as "keep no copy".
    if (!keysWithCopy_.empty()) copyFile_ = file_.string() + ".lastgood";
    auto opened = SqliteConnection::Open(file_, StoreOptions(copyFile_));
    if (opened) {
        connection_ = std::move(opened.Value());
    } else {
        engine::LogError(fmt::format("the settings file {} cannot be used ({}); settings are kept only until the app closes",
                                     file_.string(), opened.ErrorText()));
        // copyFile_ may still name a good copy on disk. This flag stops RefreshCopy from
        // overwriting it with the contents of the memory store.
        persistent_ = false;
        auto memory = SqliteConnection::OpenInMemory(StoreOptions({}));
        assert(memory && "an in-memory SQLite database always opens");
        connection_ = std::move(memory.Value());
    }
    // Called outside the assert, since a build with NDEBUG drops the assert's expression and the
    // statements would never be prepared.
    [[maybe_unused]] bool prepared = Prepare();
    assert(prepared && "the settings statements match the schema created above");
    // With an error code, exists() does not throw; if the check itself fails it gives false and a
    // copy is tried. A new file is skipped because it holds no settings yet.
    std::error_code ec;
    if (persistent_ && !copyFile_.empty() && !connection_.IsNewFile() && !std::filesystem::exists(copyFile_, ec))
        RefreshCopy();
}

bool SqliteSettingsStore::HasCopy(std::string_view key) const {
    for (const auto& k : keysWithCopy_)
        if (k == key) return true;
    return false;
}

// Takes no lock: Write, DeleteKey and DeleteAll call it with mutex_ held, and a std::mutex must
// not be locked twice by one thread. The backup is of the whole database, so keys outside
// keysWithCopy_ go into it too.
void SqliteSettingsStore::RefreshCopy() {
    if (!persistent_ || copyFile_.empty()) return;
    if (auto copied = connection_.BackupTo(copyFile_); !copied)
        engine::LogError(fmt::format("cannot update the last good copy {}: {}", copyFile_.string(), copied.ErrorText()));
}

SqliteSettingsStore::~SqliteSettingsStore() = default;

// All four results are checked before any is moved, so a failure leaves the member statements as
// they were.
bool SqliteSettingsStore::Prepare() {
    auto select = connection_.Prepare("SELECT type, value FROM settings WHERE key = ?1");
    // The update sets type and value together, so a key that changes from an integer to a string
    // never keeps the old type number.
    auto upsert = connection_.Prepare("INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3) "
                                      "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
    auto remove = connection_.Prepare("DELETE FROM settings WHERE key = ?1");
    auto removeAll = connection_.Prepare("DELETE FROM settings");
    if (!select || !upsert || !remove || !removeAll) return false;
    select_ = std::move(select.Value());
    upsert_ = std::move(upsert.Value());
    delete_ = std::move(remove.Value());
    deleteAll_ = std::move(removeAll.Value());
    return true;
}

// A missing key and a failed read both give nullopt, so getters fall back to the caller's default
// in both cases; only the failure is logged.
std::optional<SqliteSettingsStore::StoredValue> SqliteSettingsStore::Read(std::string_view key) const {
    std::lock_guard lock(mutex_);
    select_.Reset().Bind(1, key);
    auto row = select_.Step();
    if (!row) {
        engine::LogError(fmt::format("cannot read the setting \"{}\": {}", key, row.ErrorText()));
        return std::nullopt;
    }
    if (!row.Value()) return std::nullopt;
    StoredValue stored{.type = static_cast<ValueType>(select_.Int(0))};
    if (stored.type == ValueType::String)
        stored.text = select_.Text(1);
    else
        stored.number = select_.Int(1);
    // The text has already been copied into stored. A statement left standing on a row would keep
    // its read transaction open, so it is reset now and not at the next Read.
    select_.Reset();
    return stored;
}

// Only one of number and text is used, chosen by type; callers pass a placeholder for the other.
engine::Result<void> SqliteSettingsStore::Write(std::string_view key, ValueType type, int64_t number,
                                                std::string_view text) {
    std::lock_guard lock(mutex_);
    upsert_.Reset().Bind(1, key).Bind(2, static_cast<int64_t>(type));
    if (type == ValueType::String)
        upsert_.Bind(3, text);
    else
        upsert_.Bind(3, number);
    auto result = Check(upsert_.Run(), "store", key);
    // Refreshed only after the write has succeeded. A copy that fails does not change the result,
    // which speaks for the setting alone.
    if (result && HasCopy(key)) RefreshCopy();
    return result;
}

// Hands the result back unchanged, so a call can be wrapped in it and still return its outcome.
engine::Result<void> SqliteSettingsStore::Check(engine::Result<void> result, std::string_view what,
                                                std::string_view key) const {
    // Only the key goes to the log: values may be private (a PIN, the user's record).
    if (!result) engine::LogError(fmt::format("cannot {} the setting \"{}\": {}", what, key, result.ErrorText()));
    return result;
}

bool SqliteSettingsStore::HasKey(std::string_view key) const { return Read(key).has_value(); }

int32_t SqliteSettingsStore::GetInt(std::string_view key, int32_t defaultValue) const {
    auto stored = Read(key);
    if (!stored || stored->type != ValueType::Int) return defaultValue;
    // Loses nothing: rows of type Int are written by SetInt from an int32_t.
    return static_cast<int32_t>(stored->number);
}

float SqliteSettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    auto stored = Read(key);
    if (!stored || stored->type != ValueType::Float) return defaultValue;
    return std::bit_cast<float>(static_cast<uint32_t>(stored->number));
}

std::string SqliteSettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto stored = Read(key);
    if (!stored || stored->type != ValueType::String) return std::string(defaultValue);
    return std::move(stored->text);
}

engine::Result<void> SqliteSettingsStore::SetInt(std::string_view key, int32_t value) {
    return Write(key, ValueType::Int, value, {});
}

engine::Result<void> SqliteSettingsStore::SetFloat(std::string_view key, float value) {
    // The bits are stored, not the numeric value: 1.0f has the pattern 0x3F800000 and is stored as
    // 1065353216. Going through uint32_t keeps the number non-negative even when the sign bit is
    // set, and GetFloat reverses the same two steps.
    return Write(key, ValueType::Float, static_cast<int64_t>(std::bit_cast<uint32_t>(value)), {});
}

engine::Result<void> SqliteSettingsStore::SetString(std::string_view key, std::string_view value) {
    return Write(key, ValueType::String, 0, value);
}

engine::Result<void> SqliteSettingsStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    delete_.Reset().Bind(1, key);
    auto result = Check(delete_.Run(), "delete", key);
    // Without this a copy restored later would bring the deleted key back.
    if (result && HasCopy(key)) RefreshCopy();
    return result;
}

engine::Result<void> SqliteSettingsStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    deleteAll_.Reset();
    auto result = deleteAll_.Run();
    if (!result) engine::LogError(fmt::format("cannot erase the settings: {}", result.ErrorText()));
    else RefreshCopy();
    return result;
}

} // namespace platform
