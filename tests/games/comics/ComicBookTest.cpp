// The comics' content files: what a damaged file is refused for, and the comics the app ships.

#include "games/comics/ComicBook.h"

#include "platform/content/Content.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using halden::ComicBook;

// Parses comic texts built in memory, then loads the shipped comics by id and checks their length
// and farewell page. kPage is one valid page, and Book wraps a comma-joined list of pages in a
// valid comic. A refused text made with the two therefore departs from a good one in a single
// place, so that place is what the refusal is about.
const std::string kPage = R"({"name":"Ana","character":"ana","emotion":"calma","text":"Hola"})";
// `extra` lands right after the character's value, so it has to bring its own leading comma, as in
// `,"atRisk":true`.
std::string Book(const std::string& pages, const std::string& extra = "") {
    return R"({"title":"T","description":"D","emoji":"📚","character":"ana")" + extra + R"(,"pages":[)" + pages + "]}";
}

TEST(ComicBook, ParsesItsPagesWithTheirArtworkNamedAfterCharacterAndEmotion) {
    auto book = ComicBook::Parse("x", Book(kPage + "," + R"({"name":"Lumo","character":"lumo","emotion":"alegria","text":"¡Bien!"})",
                                           R"(,"atRisk":true)"));
    ASSERT_TRUE(book) << book.ErrorText();
    ASSERT_EQ(book.Value().pages.size(), 2u);
    EXPECT_TRUE(book.Value().atRisk);
    EXPECT_EQ(book.Value().pages[1].nameCharacter, "Lumo");
    // The artwork joins the lower-case character field, not the display name "Lumo", to the
    // emotion with a hyphen.
    EXPECT_EQ(book.Value().pages[1].artwork, "lumo-alegria");
    EXPECT_EQ(book.Value().pages[1].texto, "¡Bien!");
}

TEST(ComicBook, RefusesADamagedOrIncompleteFile) {
    // Starts with one page and appends kMaxPages more, which makes kMaxPages + 1, the smallest
    // count over the limit.
    const std::string tooMany = [] {
        std::string s = kPage;
        for (size_t i = 1; i <= ComicBook::kMaxPages; ++i) s += "," + kPage;
        return s;
    }();
    const std::string cases[] = {
        "",
        "[]",
        "{\"title\":",
        Book(""),
        Book(tooMany),
        Book(R"({"name":"Ana","character":"ana","emotion":"calma"})"),
        Book(R"({"name":"Ana","character":"../ana","emotion":"calma","text":"x"})"),
        Book(R"({"name":"Ana","character":"ana","emotion":"Calma Feliz","text":"x"})"),
        Book(R"({"name":"","character":"ana","emotion":"calma","text":"x"})"),
        Book(R"({"name":"Ana","character":"ana","emotion":"calma","text":7})"),
        Book(kPage, R"(,"atRisk":"sí")"),
        R"({"title":"T","description":"D","emoji":"📚","character":"a/b","pages":[)" + kPage + "]}",
        R"({"description":"D","emoji":"📚","character":"ana","pages":[)" + kPage + "]}",
    };
    for (const std::string& text : cases) EXPECT_FALSE(ComicBook::Parse("x", text)) << text;
}

TEST(ComicBook, TheAppsComicsHaveSixToTenPagesAndEndWithLumo) {
    std::vector<std::string> ids = platform::Content::List("comics.list");
    // Counted before "duelo" is added by hand, so three comics must come from the list itself.
    ASSERT_GE(ids.size(), 3u);
    ids.push_back("duelo");
    for (const std::string& id : ids) {
        auto book = ComicBook::Load(id);
        ASSERT_TRUE(book) << book.ErrorText();
        EXPECT_GE(book.Value().pages.size(), 6u) << id;
        EXPECT_LE(book.Value().pages.size(), 10u) << id;
        EXPECT_EQ(book.Value().pages.back().nameCharacter, "Lumo") << id << ": the farewell page is Lumo's";
    }
}

} // namespace
