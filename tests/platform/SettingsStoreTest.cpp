/*
 * Exercises the SQLite-backed settings store on real files in temporary folders: exact round
 * trips, defaults, deletion, reopening and recovery from damage. The damage tests share one path:
 * a file is spoiled while no store has it open, then a new store on the same path must set it
 * aside and start empty or from its last good copy. Records of set-aside files are kept for the
 * whole process, so the test that counts them clears them first. Two tests bring in a second
 * process to show that a value is in the database once its setter has returned.
 */
#include "platform/settings/SqliteSettingsStore.h"

#include "TestSupport.h"

#include "platform/system/SetAsideFiles.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <bit>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::SettingsStore;
using platform::SqliteSettingsStore;
using testsupport::TempFolder;

namespace {

// Reads the whole file in binary, so the bytes can be compared exactly. A file that cannot be
// opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Patches bytes in place. Opening for both input and output keeps the existing content, where
// output alone would truncate it; that mode fails on a missing file, so the second open creates
// it. Writing 3000 bytes at offset 100 replaces bytes 100 to 3099 and leaves the rest.
void WriteFile(const std::filesystem::path& file, const std::string& bytes, std::streamoff at = 0) {
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    if (!out) out.open(file, std::ios::binary | std::ios::out);
    out.seekp(at);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Looks at the folder itself, unlike platform::SetAsideFiles, which holds the records in memory.
// Directory order is unspecified, so check the count before using an index.
std::vector<std::filesystem::path> SetAsideFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("settings.db.damaged-")) found.push_back(entry.path());
    return found;
}

} // namespace

TEST(SqliteSettingsStore, IntegersReadBackExactly) {
    TempFolder folder;
    SqliteSettingsStore store(folder / "settings.db");
    for (int32_t value : {0, 1, -1, 42, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
        ASSERT_TRUE(store.SetInt("COUNT_I", value));
        // The default, 7, is none of the stored values, so a read that falls back to it cannot
        // pass.
        EXPECT_EQ(store.GetInt("COUNT_I", 7), value);
    }
}

TEST(SqliteSettingsStore, FloatsReadBackBitForBit) {
    TempFolder folder;
    SqliteSettingsStore store(folder / "settings.db");
    // These values break easily on a detour through decimal text or a plain comparison: the sign
    // of zero, the smallest denormal, an infinity and the payload bits of a NaN.
    const float cases[] = {0.1f,
                           -0.0f,
                           1.0f / 3.0f,
                           std::numeric_limits<float>::denorm_min(),
                           std::numeric_limits<float>::max(),
                           -std::numeric_limits<float>::infinity(),
                           std::bit_cast<float>(0x7fc01234u)}; // a NaN with a payload
    for (float value : cases) {
        ASSERT_TRUE(store.SetFloat("LEVEL_F", value));
        // Compares bit patterns because == would fail for a NaN that came back intact and would
        // accept 0.0 in place of -0.0.
        EXPECT_EQ(std::bit_cast<uint32_t>(store.GetFloat("LEVEL_F", 5.0f)), std::bit_cast<uint32_t>(value)) << value;
    }
}

TEST(SqliteSettingsStore, StringsReadBackExactly) {
    TempFolder folder;
    SqliteSettingsStore store(folder / "settings.db");
    // The explicit length 3 keeps the zero byte inside the string; built from the bare literal it
    // would end after the first letter.
    const std::string cases[] = {"", "¿Qué tal? ¡Muy bien, señor Núñez!", std::string("a\0b", 3),
                                 std::string(200000, 'x'), R"({"userName":"Ana","notes":["a","b"]})"};
    for (const std::string& value : cases) {
        ASSERT_TRUE(store.SetString("NOTE_S", value));
        EXPECT_EQ(store.GetString("NOTE_S", "default"), value);
    }
}

TEST(SqliteSettingsStore, SettingAnotherTypeReplacesTheValue) {
    TempFolder folder;
    SqliteSettingsStore store(folder / "settings.db");
    ASSERT_TRUE(store.SetInt("KEY", 5));
    ASSERT_TRUE(store.SetString("KEY", "five"));
    EXPECT_TRUE(store.HasKey("KEY"));
    // A key holds one value of one type. Once the string is stored, the integer 5 is gone, and an
    // integer read gives the caller's default instead of converting.
    EXPECT_EQ(store.GetInt("KEY", -1), -1);
    EXPECT_EQ(store.GetString("KEY"), "five");

    ASSERT_TRUE(store.SetFloat("KEY", 2.5f));
    EXPECT_EQ(store.GetString("KEY", "none"), "none");
    EXPECT_EQ(store.GetFloat("KEY"), 2.5f);
}

TEST(SqliteSettingsStore, MissingKeysAndWrongTypesGiveTheDefault) {
    TempFolder folder;
    SqliteSettingsStore store(folder / "settings.db");
    ASSERT_TRUE(store.SetInt("AN_INT_I", 3));
    ASSERT_TRUE(store.SetFloat("A_FLOAT_F", 3.0f));
    ASSERT_TRUE(store.SetString("A_STRING_S", "3"));

    // One row per key, with the result expected from each of the three getters. Only the getter of
    // the stored type returns the value: the string "3" is not parsed to the integer 3, and the
    // float 3.0 is not converted either.
    struct Case {
        const char* key;
        int32_t intRead;
        float floatRead;
        std::string stringRead;
    };
    const Case cases[] = {
        {"MISSING", -9, 0.1f, "dflt"},
        {"AN_INT_I", 3, 0.1f, "dflt"},
        {"A_FLOAT_F", -9, 3.0f, "dflt"},
        {"A_STRING_S", -9, 0.1f, "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store.GetInt(c.key, -9), c.intRead);
        EXPECT_EQ(store.GetFloat(c.key, 0.1f), c.floatRead);
        EXPECT_EQ(store.GetString(c.key, "dflt"), c.stringRead);
    }
    EXPECT_FALSE(store.HasKey("MISSING"));
    EXPECT_EQ(store.GetInt("MISSING"), 0);
    EXPECT_EQ(store.GetFloat("MISSING"), 0.0f);
    EXPECT_EQ(store.GetString("MISSING"), "");
}

TEST(SqliteSettingsStore, DeleteKeyRemovesOnlyThatKeyAndAMissingKeyIsNoError) {
    TempFolder folder;
    SqliteSettingsStore store(folder / "settings.db");
    ASSERT_TRUE(store.SetString("PIN_NUMBER", "x"));
    ASSERT_TRUE(store.SetInt("INCOGNITO", 1));
    ASSERT_TRUE(store.DeleteKey("PIN_NUMBER"));
    EXPECT_FALSE(store.HasKey("PIN_NUMBER"));
    EXPECT_EQ(store.GetString("PIN_NUMBER", "gone"), "gone");
    EXPECT_TRUE(store.HasKey("INCOGNITO"));
    // Deleting an absent key reports success, so a caller need not test with HasKey first.
    EXPECT_TRUE(store.DeleteKey("NEVER_SET"));
}

TEST(SqliteSettingsStore, DeleteAllErasesEveryKeyAndTheStoreStaysUsable) {
    TempFolder folder;
    SqliteSettingsStore store(folder / "settings.db");
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(store.SetInt("K" + std::to_string(i), i));
    ASSERT_TRUE(store.DeleteAll());
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(store.HasKey("K" + std::to_string(i)));
    ASSERT_TRUE(store.SetInt("K0", 9));
    EXPECT_EQ(store.GetInt("K0"), 9);
}

TEST(SqliteSettingsStore, ValuesSurviveReopeningTheFile) {
    TempFolder folder;
    {
        // The inner scope destroys this store before the next one opens the path, so the later
        // reads must come from the file and not from memory.
        SqliteSettingsStore store(folder / "settings.db");
        ASSERT_TRUE(store.SetString("CURRENT_GAME_USER_S", R"({"userName":"Lucía"})"));
        ASSERT_TRUE(store.SetInt("INCOGNITO", 1));
        ASSERT_TRUE(store.SetFloat("VOLUME_F", 0.7f));
        ASSERT_TRUE(store.SetInt("REMOVED_I", 1));
        ASSERT_TRUE(store.DeleteKey("REMOVED_I"));
    }
    SqliteSettingsStore store(folder / "settings.db");
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.GetString("CURRENT_GAME_USER_S"), R"({"userName":"Lucía"})");
    EXPECT_EQ(store.GetInt("INCOGNITO"), 1);
    EXPECT_EQ(store.GetFloat("VOLUME_F"), 0.7f);
    EXPECT_FALSE(store.HasKey("REMOVED_I"));
}

// A child process writes keys one by one and reports each set that returned; it is killed
// with SIGKILL in the middle of its writing. Every reported key must be in the file.
TEST(SqliteSettingsStore, AProcessKilledRightAfterASetLosesNothingAlreadySet) {
    TempFolder folder;
    const auto file = folder / "settings.db";
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // Forks before either process has opened the database, since an SQLite connection must not be
    // carried across a fork. Parent and child each open their own store.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        SqliteSettingsStore store(file);
        for (int32_t i = 0;; ++i) {
            // Leaves with _exit so that the child runs neither the test framework's exit code nor
            // any destructor. Status 2 means that a set failed, 3 that the report could not be
            // written.
            if (!store.SetInt("KEY_" + std::to_string(i) + "_I", i)) ::_exit(2);
            // The number is sent only after SetInt has returned, so whatever the parent reads from
            // the pipe names a key that the store claimed to have written.
            if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(3);
        }
    }
    ::close(fds[1]);
    int32_t confirmed = -1;
    // Stops once key 60 is confirmed, which makes 61 keys counting from 0. If the child dies
    // early, read returns 0 because the parent has already closed its own write end, and the loop
    // ends instead of hanging.
    for (int32_t got; confirmed < 60 && ::read(fds[0], &got, sizeof got) == sizeof got;) confirmed = got;
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with status " << status;
    ASSERT_GE(confirmed, 60);

    SqliteSettingsStore store(file);
    // The child may have stored further keys before the signal reached it; those are left
    // unchecked, since nothing confirmed them.
    for (int32_t i = 0; i <= confirmed; ++i) ASSERT_EQ(store.GetInt("KEY_" + std::to_string(i) + "_I", -1), i);
}

TEST(SqliteSettingsStore, ADamagedFileIsSetAsideLoggedOnceAndAnEmptyStoreStarts) {
    struct Case {
        const char* name;
        // Puts a spoiled file at the given path. A plain function pointer is enough because the
        // lambdas capture nothing.
        void (*damage)(const std::filesystem::path& file);
    };
    const Case cases[] = {
        {"a file that is not a database",
         [](const std::filesystem::path& file) { WriteFile(file, std::string(8192, 'z')); }},
        {"a database whose pages were overwritten",
         [](const std::filesystem::path& file) {
             {
                 // The store closes before the overwrite: with its last connection gone, SQLite
                 // has moved the write-ahead log into the main file, so the damage hits the data
                 // that the next open will read.
                 SqliteSettingsStore store(file);
                 for (int i = 0; i < 400; ++i) (void)store.SetString("K" + std::to_string(i), std::string(100, 'v'));
             }
             // Replaces bytes 4196 to 7195. The 100-byte SQLite header stays intact, so the file
             // still looks like a database and the damage has to be found further in.
             WriteFile(file, std::string(3000, '\x5a'), 4096 + 100);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const auto file = folder / "settings.db";
        c.damage(file);
        // Taken before the store opens the file, because opening moves it away.
        const std::string damagedBytes = ReadFile(file);

        // Capturing starts before the store exists, since the error is logged while it is being
        // constructed.
        engine::LogCapture log;
        SqliteSettingsStore store(file);
        EXPECT_TRUE(store.IsPersistent());
        auto aside = SetAsideFiles(folder.Path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(store.SetAsidePath(), aside[0]);
        EXPECT_EQ(ReadFile(aside[0]), damagedBytes) << "the damaged file is kept as it was";
        auto errors = log.Messages(engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(aside[0].string()), std::string::npos) << errors[0];

        EXPECT_FALSE(store.HasKey("K1"));
        ASSERT_TRUE(store.SetInt("AFTER_I", 1));
        // A second open finds a healthy replacement at the path: the value is there and nothing is
        // set aside again.
        SqliteSettingsStore reopened(file);
        EXPECT_EQ(reopened.GetInt("AFTER_I"), 1);
        EXPECT_TRUE(reopened.SetAsidePath().empty());
    }
}

namespace {

// Only the keys named here are kept in the last good copy. Other keys, such as GAME_DONE_I below,
// live in the main file alone and are not promised to survive damage to it.
const SqliteSettingsStore::Options kCopied{.keysWithCopy = {"PIN_NUMBER", "INCOGNITO", "CURRENT_GAME_USER_S"}};

// Spoils bytes 100 to 3099, directly after the SQLite header. Call it only when no store has the
// file open.
void Overwrite(const std::filesystem::path& file) { WriteFile(file, std::string(3000, '\x5a'), 100); }

// Returns the permission bits alone; the mask drops the file type. If stat fails, the test is
// marked failed and the zeroed struct yields 0.
int Mode(const std::filesystem::path& p) {
    struct stat info{};
    EXPECT_EQ(stat(p.c_str(), &info), 0) << p;
    return info.st_mode & 0777;
}

} // namespace

TEST(SqliteSettingsStore, ADamagedFileIsReplacedByItsLastGoodCopy) {
    TempFolder folder;
    const auto file = folder / "settings.db";
    {
        SqliteSettingsStore store(file, kCopied);
        ASSERT_TRUE(store.SetString("PIN_NUMBER", "hash-of-the-pin"));
        ASSERT_TRUE(store.SetInt("INCOGNITO", 1));
        ASSERT_TRUE(store.SetString("CURRENT_GAME_USER_S", R"({"userName":"Ana"})"));
        ASSERT_TRUE(store.SetInt("GAME_DONE_I", 1)) << "not a key with a copy: it may be lost with the file";
        ASSERT_TRUE(std::filesystem::exists(store.CopyFile()));
    }
    Overwrite(file);
    // Earlier tests in this process may have left records behind; without this the count of one
    // below could be wrong.
    platform::SetAsideFiles::Clear();
    engine::LogCapture log;
    SqliteSettingsStore store(file, kCopied);
    EXPECT_TRUE(store.RestoredFromCopy());
    EXPECT_FALSE(store.SetAsidePath().empty());
    EXPECT_EQ(store.GetString("PIN_NUMBER"), "hash-of-the-pin");
    EXPECT_EQ(store.GetInt("INCOGNITO"), 1);
    EXPECT_EQ(store.GetString("CURRENT_GAME_USER_S"), R"({"userName":"Ana"})");
    auto told = platform::SetAsideFiles::Untold();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].restoredFromCopy);
    EXPECT_EQ(told[0].aside, store.SetAsidePath());
    // A successful restore is still logged as an error, once, because keys without a copy may have
    // been lost.
    EXPECT_EQ(log.Messages(engine::LogLevel::Error).size(), 1u);
    platform::SetAsideFiles::Clear();
}

TEST(SqliteSettingsStore, ADamagedCopyIsSetAsideTooAndErasedDataNeverComesBack) {
    struct Case {
        const char* name;
        // Runs on the open store after the PIN was set. An ASSERT inside such a lambda leaves only
        // the lambda, though it still marks the test as failed.
        void (*after)(SqliteSettingsStore& store);
        bool damageCopy;
    };
    const Case cases[] = {
        {"a damaged copy", [](SqliteSettingsStore&) {}, true},
        {"everything erased", [](SqliteSettingsStore& s) { ASSERT_TRUE(s.DeleteAll()); }, false},
        {"the PIN deleted", [](SqliteSettingsStore& s) { ASSERT_TRUE(s.DeleteKey("PIN_NUMBER")); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const auto file = folder / "settings.db";
        {
            SqliteSettingsStore store(file, kCopied);
            ASSERT_TRUE(store.SetString("PIN_NUMBER", "hash-of-the-pin"));
            c.after(store);
        }
        Overwrite(file);
        if (c.damageCopy) Overwrite(file.string() + ".lastgood");
        SqliteSettingsStore store(file, kCopied);
        EXPECT_FALSE(store.SetAsidePath().empty());
        // In the two erasing cases the copy itself is undamaged, so a missing PIN proves that the
        // deletion reached the copy as well as the main file.
        EXPECT_FALSE(store.HasKey("PIN_NUMBER"));
        ASSERT_TRUE(store.SetInt("INCOGNITO", 0)) << "the store works after it";
    }
    platform::SetAsideFiles::Clear();
}

TEST(SqliteSettingsStore, EveryFileItWritesIsPrivate) {
    TempFolder folder;
    const auto file = folder / "settings.db";
    {
        SqliteSettingsStore store(file, kCopied);
        ASSERT_TRUE(store.SetInt("INCOGNITO", 1));
        EXPECT_EQ(Mode(file), 0600);
        // Checked while the store is open, because SQLite removes the write-ahead log when the
        // last connection closes.
        EXPECT_EQ(Mode(file.string() + "-wal"), 0600);
        EXPECT_EQ(Mode(store.CopyFile()), 0600);
    }
    Overwrite(file);
    // Widens the mode on purpose. A rename keeps a file's mode, so the 0600 expected on the
    // set-aside file has to be applied by the store.
    std::filesystem::permissions(file, std::filesystem::perms(0644));
    SqliteSettingsStore store(file, kCopied);
    EXPECT_EQ(Mode(store.SetAsidePath()), 0600) << "the set-aside file";
    EXPECT_EQ(Mode(file), 0600);
    platform::SetAsideFiles::Clear();
}

TEST(SqliteSettingsStore, AnUnusablePlaceKeepsValuesForThisRunOnly) {
    TempFolder folder;
    // A folder blocks the path even for root, whom permission bits would not stop.
    std::filesystem::create_directories(folder / "settings.db"); // a folder where the file should be
    engine::LogCapture log;
    SqliteSettingsStore store(folder / "settings.db");
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(log.Messages(engine::LogLevel::Error).size(), 1u);
    ASSERT_TRUE(store.SetString("NAME_S", "Ana"));
    EXPECT_EQ(store.GetString("NAME_S"), "Ana");
}

TEST(SettingsStore, InstanceIsTheStoreSetAtStartUp) {
    TempFolder folder;
    SettingsStore::SetInstance(std::make_unique<SqliteSettingsStore>(folder / "settings.db"));
    ASSERT_TRUE(SettingsStore::HasInstance());
    ASSERT_TRUE(SettingsStore::Instance().SetInt("INCOGNITO", 1));
    EXPECT_EQ(SettingsStore::Instance().GetInt("INCOGNITO"), 1);
    // Drops the store so that later tests in this process do not find an instance belonging to
    // this one.
    SettingsStore::SetInstance(nullptr);
    EXPECT_FALSE(SettingsStore::HasInstance());
}

// Every setter's write is committed when it returns: another connection (another process, or
// the app's next run after a kill) reads it at once. A new file is synced through SQLite's own
// handle: closing another descriptor of it dropped the store's locks, the outside connection's
// close then took the file for unused and deleted the WAL, and later writes were lost.
TEST(SqliteSettingsStore, EveryWriteOfANewFileIsVisibleToAnotherConnectionAtOnce) {
    TempFolder folder;
    const auto file = folder / "settings.db";
    SqliteSettingsStore store(file, kCopied);
    // In another program (not a fork: a forked child shares this process's record of its locks),
    // which opens the file for writing and closes it as any reader would.
    auto readOutside = [&](const std::string& key) {
        const std::string command = "python3 -c \"import sqlite3, sys; db = sqlite3.connect(sys.argv[1]); "
                                    "row = db.execute('SELECT value FROM settings WHERE key = ?', (sys.argv[2],)).fetchone(); "
                                    "db.close(); print(row[0] if row else '<none>', end='')\" '" + file.string() + "' " + key;
        std::string value;
        if (FILE* out = popen(command.c_str(), "r")) {
            char buffer[256];
            for (size_t n; (n = fread(buffer, 1, sizeof buffer, out)) > 0;) value.append(buffer, n);
            pclose(out);
        }
        return value;
    };
    ASSERT_TRUE(store.SetInt("INCOGNITO", 0));
    EXPECT_EQ(readOutside("INCOGNITO"), "0");
    ASSERT_TRUE(store.SetString("PIN_NUMBER", "hash"));
    EXPECT_EQ(readOutside("PIN_NUMBER"), "hash");
    ASSERT_TRUE(store.SetInt("INCOGNITO", 1));
    EXPECT_EQ(readOutside("INCOGNITO"), "1");
    // OTHER is not among the keys with a copy, so this covers the write that has no copy to
    // update, after three that do.
    ASSERT_TRUE(store.SetString("OTHER", "x"));
    EXPECT_EQ(readOutside("OTHER"), "x");
}
