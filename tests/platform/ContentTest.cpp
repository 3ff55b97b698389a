#include "platform/content/Content.h"
#include "tests/platform/TestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

using platform::Content;

namespace {

// A content folder of its own, forgotten again when the test ends.
class ContentFolder {
public:
    ContentFolder() { Content::SetFolder(folder_.Path()); }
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
    EXPECT_FALSE(Content::Has("start.signUp"));
    EXPECT_FALSE(Content::Has("nofile.title"));
}

TEST(Content, AMissingOrMistypedKeyFailsLoudlyInTestsAndShowsTheKeyOtherwise) {
    ContentFolder folder;
    folder.Write("menu", R"({"hello": "Hola", "count": 3, "broken": [1]})");
    folder.Write("damaged", R"({"hello": )");
    for (const char* key : {"menu.bye", "menu.count", "menu.hello.more", "nofile.hello", "damaged.hello", "nodot", ".hello"}) {
        EXPECT_THROW(Content::Text(key), std::out_of_range) << key;
    }
    EXPECT_THROW(Content::List("menu.broken"), std::out_of_range);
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
