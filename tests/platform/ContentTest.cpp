/*
 * Tests the look-up of the app's texts by keys such as start.signUp.send, where the part before
 * the first dot names a JSON file and the rest is a path inside it. The content folder and the
 * strict mode are shared by the whole process. Tests with their own texts therefore switch the
 * folder through ContentFolder, which puts the app's folder back. Two tests check the app's real
 * content files, one of them against the keys found in the source code.
 */
#include "platform/content/Content.h"
#include "tests/platform/TestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <regex>

using platform::Content;

namespace {

// A content folder of its own, forgotten again when the test ends.
class ContentFolder {
public:
    // The member folder_ already exists when the constructor body runs, even though it is declared
    // last.
    ContentFolder() { Content::SetFolder(folder_.Path()); }
    // Runs before folder_ is destroyed, so Content already points at the app's files when the
    // temporary folder goes.
    ~ContentFolder() { Content::SetFolder(engine_assets_content()); }
    void Write(const std::string& file, const std::string& text) { std::ofstream(folder_ / (file + ".json")) << text; }

private:
    static std::filesystem::path engine_assets_content() { return std::filesystem::path(HALDEN_SOURCE_DIR) / "assets/content"; }
    testsupport::TempFolder folder_;
};

// Runs `body` with the strict mode of the tests switched off.
template <class Body>
void Lenient(Body body) {
    bool saved = Content::Strict();
    Content::SetStrict(false);
    body();
    Content::SetStrict(saved);
}

} // namespace

TEST(Content, LooksUpTextsAndListsByFileAndPath) {
    ContentFolder folder;
    folder.Write("start", R"({"title": "¿Es tu primera vez aquí?", "signUp": {"send": "Enviar código", "steps": ["uno", "dos"]}})");
    EXPECT_EQ(Content::Text("start.title"), "¿Es tu primera vez aquí?");
    EXPECT_EQ(Content::Text("start.signUp.send"), "Enviar código");
    EXPECT_EQ(Content::List("start.signUp.steps"), (std::vector<std::string>{"uno", "dos"}));
    EXPECT_TRUE(Content::Has("start.signUp.send"));
    // signUp exists but is an object; Has answers for a text that can be shown, not for a group of
    // texts.
    EXPECT_FALSE(Content::Has("start.signUp"));
    EXPECT_FALSE(Content::Has("nofile.title"));
}

TEST(Content, AMissingOrMistypedKeyFailsLoudlyInTestsAndShowsTheKeyOtherwise) {
    ContentFolder folder;
    folder.Write("menu", R"({"hello": "Hola", "count": 3, "broken": [1]})");
    folder.Write("damaged", R"({"hello": )");
    // The keys fail in different ways: an absent name, a number instead of a text, a path that
    // goes on past a text, an absent file, a damaged file, a key without a dot and one without a
    // file name.
    for (const char* key : {"menu.bye", "menu.count", "menu.hello.more", "nofile.hello", "damaged.hello", "nodot", ".hello"}) {
        EXPECT_THROW(Content::Text(key), std::out_of_range) << key;
    }
    EXPECT_THROW(Content::List("menu.broken"), std::out_of_range);
    // Outside strict mode a failed text look-up returns the key itself, while a failed list
    // look-up returns an empty list.
    Lenient([] {
        EXPECT_EQ(Content::Text("menu.bye"), "menu.bye");
        EXPECT_EQ(Content::Text("damaged.hello"), "damaged.hello");
        EXPECT_TRUE(Content::List("menu.hello").empty());
    });
}

TEST(Content, EveryContentFileOfTheAppIsValidJsonOfTexts) {
    std::filesystem::path folder = std::filesystem::path(HALDEN_SOURCE_DIR) / "assets/content";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        nlohmann::json doc;
        ASSERT_NO_THROW(doc = nlohmann::json::parse(in)) << entry.path();
        EXPECT_TRUE(doc.is_object()) << entry.path();
    }
}

TEST(Content, FormatFillsInNamedPlaceholdersOnce) {
    ContentFolder folder;
    folder.Write("accounts", R"({"welcome": "¡Bienvenido! {name}", "two": "{a} y {b}, {a}", "open": "{a} {sin valor} {a"})");
    EXPECT_EQ(Content::Format("accounts.welcome", {{"name", "Ana"}}), "¡Bienvenido! Ana");
    // The value for a is itself "{b}". It stays as it is while the template's own {b} becomes
    // "uno", which shows that inserted values are not scanned again.
    EXPECT_EQ(Content::Format("accounts.two", {{"a", "{b}"}, {"b", "uno"}}), "{b} y uno, {b}") << "a value is not filled in again";
    // A placeholder without a value and a brace that is never closed are copied unchanged.
    EXPECT_EQ(Content::Format("accounts.open", {{"a", "x"}}), "x {sin valor} {a");
    EXPECT_THROW(Content::Format("accounts.missing", {}), std::out_of_range);
}

// Every key written in the code as a literal names a text of the content files, also for screens
// that no test opens.
TEST(Content, EveryKeyTheCodeLooksUpExists) {
    const std::filesystem::path root(HALDEN_SOURCE_DIR);
    // Group 1 is the method and group 2 the key. White space, line breaks included, may stand
    // before the literal; keys passed as variables are not matched.
    const std::regex lookup(R"(Content::(Text|Format|List)\(\s*"([^"]+)\")");
    int keys = 0;
    for (const char* dir : {"app", "accounts", "assessment", "calendar", "contacts", "core", "diary", "platform", "shell"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / dir)) {
            if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
            std::ifstream in(entry.path());
            // Kept in a named variable because the regex iterator refers to this string for as
            // long as the loop runs.
            const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (std::sregex_iterator m(source.begin(), source.end(), lookup), end; m != end; ++m) {
                const std::string kind = (*m)[1], key = (*m)[2];
                ++keys;
                // A list key is checked by looking it up, which depends on strict mode being on:
                // otherwise a failed look-up would not throw.
                if (kind == "List") EXPECT_NO_THROW(Content::List(key)) << key << " in " << entry.path();
                else EXPECT_TRUE(Content::Has(key)) << key << " in " << entry.path();
            }
        }
    }
    EXPECT_GT(keys, 0) << "the look-ups were not found: the pattern no longer matches the code";
}
