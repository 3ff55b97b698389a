// Journeys through the comics and the decision stories with real taps and a real swipe: from the
// home menu's activities into a comic, page by page to its farewell, and into a story whose
// responses are asked for until its open answers show, with the helplines one tap away.

#include "tests/journey/Journey.h"

#include "games/comics/ComicBook.h"

namespace journey {
namespace {

class StoriesJourney : public Device {
protected:
    // The activities panel's row, scrolled into view and tapped, and its scene.
    void OpenStory(const std::string& row, const char* scene) {
        ASSERT_NO_FATAL_FAILURE(OpenActivity(row));
        ASSERT_TRUE(WaitForScene(scene));
        app->Step(90);  // the scene fades in
    }
};

TEST_F(StoriesJourney, AComicIsReadPageByPageWithTheButtonsAndASwipeToItsFarewell) {
    SignUpEarlier("Lucía");
    StartApp(halden::scenes::Start);
    ASSERT_NO_FATAL_FAILURE(EnterTheMenu());
    ASSERT_NO_FATAL_FAILURE(OpenStory("Comics", halden::scenes::Comics));

    auto book = halden::ComicBook::Load("examen");
    ASSERT_TRUE(book);
    const auto& pages = book.Value().pages;
    const std::string viewer = "Canvas/Comic examen";
    Tap("Canvas/List/Viewport/Content/Open examen");
    ASSERT_TRUE(WaitForText(viewer + "/TextBox/Text", pages[0].texto)) << "the first page types out";
    EXPECT_EQ(TextOf(viewer + "/TextBox/Name"), pages[0].nameCharacter);
    EXPECT_TRUE(Shown(viewer + "/Stage/" + pages[0].artwork));
    EXPECT_FALSE(Shown(viewer + "/Previous"));

    // A swipe to the left across the picture turns to the next page.
    ASSERT_TRUE(Do("drag \"" + viewer + "/Stage\" to Canvas/Back 0.2")["ok"].get<bool>());
    ASSERT_TRUE(WaitForText(viewer + "/TextBox/Text", pages[1].texto));
    EXPECT_EQ(TextOf(viewer + "/TextBox/Name"), pages[1].nameCharacter);
    ASSERT_TRUE(Shown(viewer + "/Previous"));
    Tap(viewer + "/Previous");
    ASSERT_TRUE(WaitForText(viewer + "/TextBox/Text", pages[0].texto));

    for (size_t i = 1; i + 1 < pages.size(); ++i) {
        Tap(viewer + "/Next");
        ASSERT_TRUE(WaitForText(viewer + "/TextBox/Text", pages[i].texto)) << "page " << i + 1;
        EXPECT_TRUE(Shown(viewer + "/Stage/" + pages[i].artwork)) << "page " << i + 1;
    }
    Tap(viewer + "/Next");
    ASSERT_TRUE(WaitUntilShown(viewer + "/End"));
    EXPECT_FALSE(Shown(viewer + "/Next"));
    EXPECT_FALSE(Shown(viewer + "/TextBox"));
    EXPECT_FALSE(Shown(viewer + "/Dots"));
    EXPECT_TRUE(Shown(viewer + "/CharacterFarewell"));
    EXPECT_EQ(TextOf(viewer + "/LumoFarewell/LastPage/Text"), pages.back().texto) << "the last page stays to read";
    Tap(viewer + "/End");
    EXPECT_FALSE(Shown(viewer));
    Tap("Canvas/Back");
    EXPECT_TRUE(WaitForScene(halden::scenes::Menu));
}

TEST_F(StoriesJourney, AStorysResponsesComeGroupByGroupUntilItsOpenAnswersAndItsHelplinesAreOneTapAway) {
    SignUpEarlier("Lucía");
    StartApp(halden::scenes::Start);
    ASSERT_NO_FATAL_FAILURE(EnterTheMenu());
    ASSERT_NO_FATAL_FAILURE(OpenStory("Decisions", halden::scenes::Decisions));

    const std::string story = "Canvas/Story amigo";
    const std::string content = story + "/Scroll/Viewport/Content";
    Tap("Canvas/List/Viewport/Content/Open amigo");
    ASSERT_TRUE(WaitUntilShown(content + "/Situation"));
    EXPECT_FALSE(Shown(content + "/Heading 1"));
    EXPECT_FALSE(Shown(content + "/OpenAnswers"));
    const std::string respond = story + "/Respond";
    for (int group = 1; group <= 3; ++group) {
        ASSERT_TRUE(StepUntil([&] { return Find<engine::Button>(respond)->interactable; })) << "group " << group;
        Tap(respond);
        EXPECT_TRUE(Shown(content + "/Heading " + std::to_string(group)));
        EXPECT_FALSE(Find<engine::Button>(respond)->interactable) << "locked while group " << group << " appears";
        ASSERT_TRUE(WaitUntilShown(content + "/Response " + std::to_string(group) + ".3"));
    }
    ASSERT_TRUE(WaitUntilShown(content + "/OpenAnswers"));
    EXPECT_FALSE(Shown(respond));

    Tap(story + "/Help");
    ASSERT_TRUE(Shown("Canvas/HelpLines/Line123"));
    EXPECT_TRUE(Shown("Canvas/HelpLines/Line192"));
    Do("key escape");
    EXPECT_FALSE(Shown("Canvas/HelpLines"));
    EXPECT_TRUE(Shown(story)) << "the back key closed the helplines, not the story";
    Do("key escape");
    EXPECT_FALSE(Shown(story));
    EXPECT_EQ(SceneName(), halden::scenes::Decisions);
}

} // namespace
} // namespace journey
