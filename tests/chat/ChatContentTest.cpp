// The chats' content: every answer button leads to a reply of the table (its label lower-cases
// to a key), and a reply table that is not whole is refused rather than half used.

#include "chat/ReplyTable.h"
#include "chat/Textos.h"
#include "chat/covid/Textos.h"
#include "platform/content/Content.h"
#include "platform/text/TextUtil.h"

#include <gtest/gtest.h>

namespace halden {
namespace {

using Lumo::chatbot::ReplyTable;
using platform::Content;

// The keys are looked up through the same list path the labels come from, such as
// "chat.meet.answers.greeting", so a step renamed in the content has to be renamed in the list of
// steps here too.
TEST(ChatContent, EveryAnswerButtonsLabelLowerCasesToAKeyOfItsChatsTable) {
    struct Case { const char* answers; const ReplyTable::Map& table; };
    const Case chats[] = {{"chat.meet.answers", Lumo::chatbot::Textos::respuestas()},
                          {"chat.keyword.answers", Lumo::chatbot::Covid::Textos::respuestas()}};
    for (const Case& chat : chats) {
        ASSERT_FALSE(chat.table.empty()) << chat.answers;
        // The name is compared as a std::string because comparing two char pointers would test
        // addresses, not text.
        const std::vector<std::string> steps = chat.answers == std::string("chat.meet.answers")
            ? std::vector<std::string>{"greeting", "age", "gender", "occupation", "model", "values", "imagined", "balance"}
            : std::vector<std::string>{"greeting", "stimuli", "ask", "agree", "idea"};
        for (const std::string& step : steps)
            for (const std::string& label : Content::List(std::string(chat.answers) + "." + step))
                EXPECT_TRUE(chat.table.contains(platform::TextUtil::ToLower(label))) << step << ": " << label;
    }
    // The emoji answer is checked on its own, exactly as it stands and without lower-casing,
    // because it is taken from Textos and not from the lists walked above.
    EXPECT_TRUE(Lumo::chatbot::Textos::respuestas().contains(Lumo::chatbot::Textos::EmojiAnswer()));
}

TEST(ReplyTable, ATableThatIsNotWholeIsRefused) {
    struct Case { const char* json; bool ok; };
    // An empty list of entries is a whole table, but an entry needs at least one key and one
    // reply. One bad entry, such as the stray 7 after a good one, refuses the entire table.
    const Case cases[] = {
        {R"({"replies":[{"keys":["hola","buenas"],"replies":["¿Qué tal?","¡Hola!"]}]})", true},
        {R"({"replies":[]})", true},
        {R"([])", false},
        {R"({"other":[]})", false},
        {R"({"replies":{}})", false},
        {R"({"replies":[{"keys":[],"replies":["x"]}]})", false},
        {R"({"replies":[{"keys":["a"],"replies":[]}]})", false},
        {R"({"replies":[{"keys":["a"],"replies":["x", 3]}]})", false},
        {R"({"replies":[{"keys":["a"]}]})", false},
        {R"({"replies":[{"keys":["a"],"replies":["x"]}, 7]})", false},
        {R"({"replies":[{"keys":["a"],"replies":["x"]})", false},
        {"", false},
    };
    for (const Case& c : cases) {
        auto table = ReplyTable::Parse(c.json, "replies");
        // The error text is read only when parsing failed; a good table prints an empty string
        // instead.
        EXPECT_EQ(table.Ok(), c.ok) << c.json << " " << (table.Ok() ? "" : table.ErrorText());
    }
    // Both keys of an entry lead to its full reply list in the order written, which is why the
    // second key, "buenas", is the one looked up.
    auto table = ReplyTable::Parse(cases[0].json, "replies");
    ASSERT_TRUE(table.Ok());
    EXPECT_EQ(table.Value().at("buenas"), (std::vector<std::string>{"¿Qué tal?", "¡Hola!"}));
}

} // namespace
} // namespace halden
