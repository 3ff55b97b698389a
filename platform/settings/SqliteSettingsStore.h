#pragma once
// The settings store kept in one SQLite file in the app's data folder.
//
// Every setter is its own committed transaction in WAL mode with synchronous=FULL, so a value
// is on disk when the setter returns. Floats are stored as their 32-bit pattern, so every float
// (negative zero, NaN payloads included) reads back bit for bit.
//
// Opening never fails from the caller's point of view: a damaged file is set aside (see
// SqliteConnection.h) and its last good copy restored, or an empty store started; if no file
// can be used at that place at all, the store logs it and keeps values in memory for this run
// only (IsPersistent() is false).
//
// The last good copy ("<file>.lastgood") is rewritten with SQLite's online backup after each
// successful write or deletion of a key named in Options::keysWithCopy (the ones a student must
// not lose: the PIN, incognito, the student, the diary, the contacts), after DeleteAll (so
// erased data never comes back), and at opening when there is none yet. A failed copy is
// logged; the write itself has succeeded and stays durable.

#include "platform/settings/SettingsStore.h"
#include "platform/sqlite/SqliteConnection.h"

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class SqliteSettingsStore final : public SettingsStore {
public:
    struct Options {
        std::vector<std::string> keysWithCopy{};
    };

    explicit SqliteSettingsStore(std::filesystem::path file) : SqliteSettingsStore(std::move(file), Options{}) {}
    SqliteSettingsStore(std::filesystem::path file, Options options);
    ~SqliteSettingsStore() override;

    bool HasKey(std::string_view key) const override;
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;

    engine::Result<void> SetInt(std::string_view key, int32_t value) override;
    engine::Result<void> SetFloat(std::string_view key, float value) override;
    engine::Result<void> SetString(std::string_view key, std::string_view value) override;
    engine::Result<void> DeleteKey(std::string_view key) override;
    engine::Result<void> DeleteAll() override;

    const std::filesystem::path& File() const { return file_; }
    bool IsPersistent() const { return persistent_; }
    // Where a damaged file was moved when this store opened, empty when it was not.
    const std::filesystem::path& SetAsidePath() const { return connection_.SetAsidePath(); }
    bool RestoredFromCopy() const { return connection_.RestoredFromCopy(); }
    // "<file>.lastgood", or empty when no key has a copy.
    const std::filesystem::path& CopyFile() const { return copyFile_; }

private:
    // Stored in the `type` column; never renumber.
    enum class ValueType : int64_t { Int = 1, Float = 2, String = 3 };

    struct StoredValue {
        ValueType type;
        int64_t number = 0; // an int, or a float's bit pattern
        std::string text{};
    };

    bool Prepare();
    std::optional<StoredValue> Read(std::string_view key) const;
    engine::Result<void> Write(std::string_view key, ValueType type, int64_t number, std::string_view text);
    engine::Result<void> Check(engine::Result<void> result, std::string_view what, std::string_view key) const;
    bool HasCopy(std::string_view key) const;
    void RefreshCopy();

    std::filesystem::path file_;
    std::filesystem::path copyFile_;
    std::vector<std::string> keysWithCopy_;
    bool persistent_ = true;
    // The store is meant for the main thread; the lock only keeps a stray call from another
    // thread from corrupting the cached statements.
    mutable std::mutex mutex_;
    SqliteConnection connection_;
    mutable SqliteStatement select_;
    SqliteStatement upsert_;
    SqliteStatement delete_;
    SqliteStatement deleteAll_;
};

} // namespace platform
