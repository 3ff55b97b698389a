/*
 * Tests how a JSON settings file is read and how the folders for settings and data are chosen. The
 * Config tests load a halden.json from a temporary folder, or build a Config straight from JSON,
 * and read values through getters that take a default, while a LogCapture collects what gets
 * reported. The AppFolders tests first bring HOME and the XDG variables under their control, so
 * the expected paths lie in a temporary folder. Both classes have a process-wide instance, and a
 * test that replaces it puts a default-constructed one back before it ends.
 */
#include "platform/system/AppFolders.h"
#include "platform/system/Config.h"

#include "TestSupport.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <fstream>

using platform::AppFolders;
using platform::Config;
using testsupport::TempFolder;

namespace {

using testsupport::ScopedEnv;

// Creates the parent folders first, because an ofstream does not create them and a path like
// .config/halden/halden.json would otherwise fail to open. The stream is a temporary that closes
// at the end of the statement, so the text is on disk when the caller loads the file. Binary mode
// keeps the bytes exactly as given.
void Write(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Returns just the permission bits: the mask 0777 drops the file type bits, so a private folder
// compares equal to 0700. If stat fails, the test is marked as failed and the zeroed struct gives
// 0.
int Mode(const std::filesystem::path& p) {
    struct stat info{};
    EXPECT_EQ(stat(p.c_str(), &info), 0) << p;
    return info.st_mode & 0777;
}

} // namespace

TEST(Config, AMissingFileMeansDefaults) {
    TempFolder temp;
    // The capture starts before Load, so that a line logged during loading would be seen.
    engine::LogCapture log;
    Config config = Config::Load(temp / "halden.json");
    EXPECT_EQ(config.GetString("locale", "es-CO"), "es-CO");
    EXPECT_EQ(config.GetInt("mail.port", 587), 587);
    EXPECT_FALSE(config.Has("locale"));
    // An absent file at this path is a normal state, unlike a damaged one, so loading it logs no
    // error.
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty());
}

TEST(Config, TypedGettersReadDottedPaths) {
    TempFolder temp;
    Write(temp / "halden.json", R"({
        // comments are allowed in the settings file
        "locale": "en-US",
        "mail": {"host": "smtp.example.org", "port": 2525, "useOutbox": false, "timeout": 12.5,
                 "cc": ["a@example.org", "b@example.org"]},
        "network": {"force": "lan"}
    })");
    Config config = Config::Load(temp / "halden.json");
    EXPECT_EQ(config.GetString("locale", "es-CO"), "en-US");
    EXPECT_EQ(config.GetString("mail.host", ""), "smtp.example.org");
    EXPECT_EQ(config.GetInt("mail.port", 587), 2525);
    EXPECT_EQ(config.GetBool("mail.useOutbox", true), false);
    EXPECT_EQ(config.GetDouble("mail.timeout", 0), 12.5);
    EXPECT_EQ(config.GetDouble("mail.port", 0), 2525.0) << "a whole number is a number too";
    EXPECT_EQ(config.GetStringList("mail.cc"), (std::vector<std::string>{"a@example.org", "b@example.org"}));
    EXPECT_EQ(config.GetString("network.force", ""), "lan");
    EXPECT_EQ(config.GetString("mail.missing", "fallback"), "fallback");
    // The path goes on past "en-US", which is a leaf. That has to end in the default, not in an
    // exception.
    EXPECT_EQ(config.GetString("locale.deeper", "fallback"), "fallback") << "a text has no members";
    EXPECT_TRUE(config.Has("mail.host"));
    // ASSERT instead of EXPECT, because the next line dereferences the optional.
    ASSERT_TRUE(config.Get("mail").has_value());
    EXPECT_EQ((*config.Get("mail"))["port"], 2525);
}

TEST(Config, ADamagedFileIsLoggedAndTheDefaultsAreUsed) {
    // Besides broken syntax, the list holds valid JSON whose root is a list or a text, a file
    // starting with the bytes FF FE, and a good object followed by extra text. The empty file
    // exists, so it counts as damaged and not as absent.
    for (const char* text : {"{", "", "{\"locale\": }", "[\"es-CO\"]", "\"es-CO\"", "\xFF\xFE{}", "{\"a\":1} trailing"}) {
        TempFolder temp;
        Write(temp / "halden.json", text);
        engine::LogCapture log;
        Config config = Config::Load(temp / "halden.json");
        EXPECT_EQ(config.GetString("locale", "es-CO"), "es-CO") << text;
        auto errors = log.Messages(engine::LogLevel::Error);
        // Exactly one error per load; the ASSERT also guards the errors[0] below.
        ASSERT_EQ(errors.size(), 1u) << text;
        EXPECT_NE(errors[0].find((temp / "halden.json").string()), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("using the defaults"), std::string::npos) << errors[0];
    }
}

TEST(Config, EveryKindOfUnreadableFileIsReportedForWhatItIs) {
    // One way to make a file unreadable: make puts it at the given path, and says is a fragment
    // expected both in the log line of Load and in the error text of LoadRequired.
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* says;
    };
    // 1e999 and -1e400 are correct JSON syntax but exceed the range of a double, which ends near
    // 1.8e308. They therefore need a message of their own instead of being called damaged.
    const Case cases[] = {
        {"a number too large", [](auto& f) { Write(f, R"({"mail":{"port":1e999}})"); }, "number too large"},
        {"a negative number too large", [](auto& f) { Write(f, R"({"a":-1e400})"); }, "number too large"},
        {"a folder in its place", [](auto& f) { std::filesystem::create_directories(f); }, "is a folder"},
        {"broken JSON", [](auto& f) { Write(f, "{\"locale\": }"); }, "damaged (at byte"},
        {"not an object", [](auto& f) { Write(f, "[1]"); }, "not a JSON object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        c.make(temp / "halden.json");
        engine::LogCapture log;
        Config lenient = Config::Load(temp / "halden.json");
        // In the first case the file does contain "mail", so this shows that nothing read before
        // the error is kept.
        EXPECT_FALSE(lenient.Has("mail"));
        // The messages are fetched before LoadRequired runs, so the count covers the lenient load
        // alone.
        auto errors = log.Messages(engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
        auto required = Config::LoadRequired(temp / "halden.json");
        ASSERT_FALSE(required.Ok());
        EXPECT_NE(required.ErrorText().find(c.says), std::string::npos) << required.ErrorText();
    }
}

TEST(Config, ANamedFileMustExistOnlyTheDefaultLocationMayBeAbsent) {
    TempFolder temp;
    // LoadRequired turns an absent file into an error that names the path, where Load quietly
    // gives the defaults. A mistyped file name is thus noticed.
    auto missing = Config::LoadRequired(temp / "typo.json");
    ASSERT_FALSE(missing.Ok());
    EXPECT_NE(missing.ErrorText().find("does not exist"), std::string::npos) << missing.ErrorText();
    EXPECT_NE(missing.ErrorText().find((temp / "typo.json").string()), std::string::npos);
    Write(temp / "good.json", R"({"locale":"en-US"})");
    auto good = Config::LoadRequired(temp / "good.json");
    ASSERT_TRUE(good.Ok()) << good.ErrorText();
    EXPECT_EQ(good.Value().GetString("locale", ""), "en-US");
}

TEST(Config, AValueOfTheWrongTypeGivesTheDefaultAndIsLoggedOncePerPath) {
    // No file is involved here. In this initializer form a list made up of name and value pairs
    // becomes a JSON object, so "mail" is an object, while {"a", 1} becomes the array ["a", 1].
    Config config(nlohmann::json{{"mail", {{"port", "587"}, {"big", 3000000000LL}, {"ratio", 1.5}}},
                                 {"list", {"a", 1}}, {"flag", "yes"}});
    engine::LogCapture log;
    EXPECT_EQ(config.GetInt("mail.port", 25), 25);
    EXPECT_EQ(config.GetInt("mail.port", 25), 25);
    // 3000000000 is a whole number but exceeds 2147483647, the largest 32-bit signed value. It is
    // refused, not cut down to fit.
    EXPECT_EQ(config.GetInt("mail.big", 1), 1) << "outside the 32-bit range";
    EXPECT_EQ(config.GetInt("mail.ratio", 2), 2) << "not a whole number";
    // One element that is not a text spoils the whole list: the default comes back, not a list
    // with just "a".
    EXPECT_EQ(config.GetStringList("list", {"x"}), std::vector<std::string>{"x"});
    EXPECT_EQ(config.GetBool("flag", true), true);
    EXPECT_EQ(config.GetString("mail", "none"), "none");
    auto warnings = log.Messages(engine::LogLevel::Warning);
    // Seven getter calls give six warnings, because mail.port is asked for twice and warned about
    // once.
    EXPECT_EQ(warnings.size(), 6u);
    EXPECT_EQ(log.Count("Config: setting \"mail.port\" is not a 32-bit whole number; using its default"), 1u);
}

TEST(Config, SetAndUnsetOverrideTheFile) {
    Config config(nlohmann::json{{"network", "flat"}, {"locale", "it-IT"}});
    // "network" holds the text "flat" at this point; setting a path below it replaces that text
    // with an object.
    config.Set("network.force", "none");
    EXPECT_EQ(config.GetString("network.force", ""), "none") << "a value on the way becomes an object";
    config.Set("a.b.c", 5);
    EXPECT_EQ(config.GetInt("a.b.c", 0), 5);
    config.Unset("a.b.c");
    EXPECT_EQ(config.GetInt("a.b.c", 0), 0);
    // Removing a path that was never set must do nothing.
    config.Unset("not.there");
    // A null value counts as not set: Has reports false and the getters return their default.
    config.Set("locale", nullptr);
    EXPECT_FALSE(config.Has("locale"));
    EXPECT_EQ(config.GetString("locale", "es-CO"), "es-CO");
}

TEST(Config, TheProcessWideInstanceCanBeReplaced) {
    Config::SetInstance(Config(nlohmann::json{{"locale", "en-US"}}));
    EXPECT_EQ(Config::Instance().GetString("locale", ""), "en-US");
    // Instance gives access to the shared object itself, so a change made through one call is seen
    // by the next.
    Config::Instance().Set("locale", "it-IT");
    EXPECT_EQ(Config::Instance().GetString("locale", ""), "it-IT");
    // Puts an empty configuration back, so that later tests in the same process do not inherit the
    // locale.
    Config::SetInstance(Config());
    EXPECT_FALSE(Config::Instance().Has("locale"));
}

TEST(Config, SecretsComeOnlyFromHaldenEnvironmentVariablesAndAreNeverLogged) {
    const char* secretValue = "s3cret-Value-0912";
    ScopedEnv secret("HALDEN_SMTP_PASSWORD", secretValue);
    ScopedEnv empty("HALDEN_EMPTY_SECRET", "");
    ScopedEnv unset("HALDEN_UNSET_SECRET", nullptr);
    ScopedEnv other("OTHER_SECRET", secretValue);
    TempFolder temp;
    // The file holds a password too, yet Secret is expected to return the value from the
    // environment.
    Write(temp / "halden.json", R"({"mail": {"password": "from-the-file"}})");

    engine::LogCapture log;
    Config config = Config::Load(temp / "halden.json");
    EXPECT_EQ(Config::Secret("HALDEN_SMTP_PASSWORD"), secretValue);
    EXPECT_EQ(Config::Secret("HALDEN_EMPTY_SECRET"), std::nullopt);
    EXPECT_EQ(Config::Secret("HALDEN_UNSET_SECRET"), std::nullopt);
    EXPECT_EQ(Config::Secret("OTHER_SECRET"), std::nullopt);
    EXPECT_EQ(Config::Secret("HALDEN_bad name"), std::nullopt);
    EXPECT_EQ(Config::Secret("HALDEN_"), std::nullopt);
    EXPECT_EQ(Config::Secret(secretValue), std::nullopt) << "a value passed as a name by mistake";
    // The four refused names are OTHER_SECRET, "HALDEN_bad name", the bare prefix HALDEN_ and the
    // secret value itself. The empty and the unset variable have acceptable names, so they give
    // nullopt without an error.
    EXPECT_EQ(log.Messages(engine::LogLevel::Error).size(), 4u) << "each refused name is logged";
    EXPECT_TRUE(log.Contains("Config: refused to read the environment variable \"OTHER_SECRET\" as a secret "
                             "(secret names start with HALDEN_)"));
    // Goes through the messages of every level. The call that passed the secret as a name is the
    // critical one, since its refusal must be logged without quoting that name.
    for (const auto& line : log.Messages()) EXPECT_EQ(line.find(secretValue), std::string::npos) << line;
}

namespace {
// Points HOME and the XDG variables at a temporary folder for one test.
struct FakeHome {
    // Must stay the first member: members are built in order of declaration, and home takes its
    // value from this folder. Destruction runs in reverse, so the folder outlives the variables
    // that refer to it.
    TempFolder temp;
    ScopedEnv home{"HOME", temp.Path().c_str()};
    ScopedEnv data{"XDG_DATA_HOME", nullptr};
    ScopedEnv config{"XDG_CONFIG_HOME", nullptr};
};
} // namespace

TEST(AppFolders, DefaultsFollowTheDesktopConventions) {
    FakeHome home;
    AppFolders folders;
    EXPECT_EQ(folders.DataFolder(), home.temp / ".local/share/halden");
    EXPECT_EQ(folders.ConfigFolder(), home.temp / ".config/halden");
    EXPECT_EQ(folders.ConfigFile(), home.temp / ".config/halden/halden.json");
    EXPECT_EQ(folders.DataFile("events.json"), home.temp / ".local/share/halden/events.json");
}

TEST(AppFolders, XdgVariablesMoveTheFoldersUnlessTheyAreRelative) {
    FakeHome home;
    {
        // The inner scope ends these two settings before the relative path is tried below.
        ScopedEnv data("XDG_DATA_HOME", (home.temp / "data").c_str());
        ScopedEnv config("XDG_CONFIG_HOME", (home.temp / "conf").c_str());
        AppFolders folders;
        EXPECT_EQ(folders.DataFolder(), home.temp / "data/halden");
        EXPECT_EQ(folders.ConfigFile(), home.temp / "conf/halden/halden.json");
    }
    // A relative XDG path is ignored, so the folder falls back to the one under HOME.
    ScopedEnv relative("XDG_DATA_HOME", "relative/data");
    EXPECT_EQ(AppFolders().DataFolder(), home.temp / ".local/share/halden");
}

TEST(AppFolders, CommandLineOptionsOverrideTheFolders) {
    FakeHome home;
    engine::LogCapture log;
    std::string data = (home.temp / "elsewhere").string(), file = (home.temp / "my.json").string();
    // The arguments are string_views into data, file, dataEq and configEq, so those strings must
    // outlive the cases. The two flags tell which of the paths the options should have moved.
    struct Case {
        std::vector<std::string_view> args;
        bool dataMoved, configMoved;
    };
    std::string dataEq = "--data-dir=" + data, configEq = "--config=" + file;
    // Covers the value as a separate argument and after an equals sign, an unrelated option in
    // between, a longer option that merely starts like --data-dir, and --data-dir as the last word
    // with no value. Only the last one logs the line counted below.
    for (const Case& c : {Case{{"halden", "--data-dir", data, "--config", file}, true, true},
                          Case{{"halden", dataEq, "--tour", "out"}, true, false},
                          Case{{"halden", configEq}, false, true},
                          Case{{"halden", "--data-directory", data}, false, false},
                          Case{{"halden", "--data-dir"}, false, false}}) {
        AppFolders folders(AppFolders::ParseCommandLine(c.args));
        EXPECT_EQ(folders.DataFolder(), c.dataMoved ? std::filesystem::path(data) : home.temp / ".local/share/halden");
        EXPECT_EQ(folders.ConfigFile(),
                  c.configMoved ? std::filesystem::path(file) : home.temp / ".config/halden/halden.json");
    }
    EXPECT_EQ(log.Count("AppFolders: --data-dir needs a value; ignored"), 1u);
}

TEST(AppFolders, TheDataFolderIsCreatedOnDemandAndKeptPrivate) {
    FakeHome home;
    AppFolders folders;
    EXPECT_FALSE(std::filesystem::exists(folders.DataFolder())) << "nothing is created before it is needed";
    auto made = folders.EnsureDataFolder();
    ASSERT_TRUE(made.Ok()) << made.ErrorText();
    EXPECT_TRUE(std::filesystem::is_directory(folders.DataFolder()));
    EXPECT_EQ(Mode(folders.DataFolder()), 0700);

    std::filesystem::path open = home.temp / "open";
    std::filesystem::create_directory(open);
    // Sets the mode explicitly, because the mode given by create_directory depends on the umask of
    // the process.
    chmod(open.c_str(), 0755);
    AppFolders moved(AppFolders::Options{.dataDir = open, .configFile = std::nullopt});
    ASSERT_TRUE(moved.EnsureDataFolder().Ok());
    EXPECT_EQ(Mode(open), 0700) << "an existing data folder is made private";

    // A plain file stands where the folder should be, so the folder cannot be created. The call
    // must report failure and log one error.
    Write(home.temp / "plain-file", "x");
    engine::LogCapture log;
    AppFolders blocked(AppFolders::Options{.dataDir = home.temp / "plain-file", .configFile = std::nullopt});
    EXPECT_FALSE(blocked.EnsureDataFolder().Ok());
    EXPECT_EQ(log.Messages(engine::LogLevel::Error).size(), 1u);
}

TEST(AppFolders, TheSettingsFileIsFoundInTheConfigFolder) {
    FakeHome home;
    Write(home.temp / ".config/halden/halden.json", R"({"locale": "it-IT"})");
    AppFolders::SetInstance(AppFolders());
    // Joins the two classes: the path comes from AppFolders under the faked HOME and goes straight
    // into Config::Load.
    Config config = Config::Load(AppFolders::Instance().ConfigFile());
    EXPECT_EQ(config.GetString("locale", "es-CO"), "it-IT");
    AppFolders::SetInstance(AppFolders());
}
