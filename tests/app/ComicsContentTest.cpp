// The comics' pictures and words: every page's emotion has its picture and its name, and every
// character of a page or a farewell has a drawing of its own.

#include "app/scenes/ComicsScene.h"
#include "engine/render/Assets.h"
#include "games/comics/ComicBook.h"
#include "games/stories/DecisionStory.h"
#include "platform/content/Content.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Loads each comic and follows the names in its data to the files and texts they need. Most checks
// are EXPECTs, so one run reports many gaps, each with the comic's id or the missing name.
TEST(ComicsContent, EveryEmotionHasItsPictureAndNameAndEveryCharacterItsDrawing) {
    std::vector<std::string> ids = platform::Content::List("comics.list");
    // This book is loaded by its own id in addition to those named in the list.
    ids.push_back("duelo");
    auto drawing = [](const std::string& character) {
        return std::filesystem::exists(engine::Assets::AssetFolder() / "comics" / (character + ".svg"));
    };
    for (const std::string& id : ids) {
        auto book = halden::ComicBook::Load(id);
        // Fatal, because Value() below needs a loaded book; the first book that fails to load ends
        // the test.
        ASSERT_TRUE(book) << book.ErrorText();
        EXPECT_TRUE(drawing(book.Value().character)) << id;
        EXPECT_TRUE(engine::Assets::HasEmoji(book.Value().emoji)) << id;
        for (const halden::Comic& page : book.Value().pages) {
            // The artwork name is cut at its first hyphen: "a-b-c" gives the character "a" and the
            // emotion "b-c". Without a hyphen, find returns npos and npos + 1 wraps to 0, so both
            // parts become the whole name.
            const std::string character = page.artwork.substr(0, page.artwork.find('-'));
            const std::string emotion = page.artwork.substr(page.artwork.find('-') + 1);
            EXPECT_TRUE(drawing(character)) << id << ": " << character;
            const std::string emoji = halden::ComicEmotionEmoji(emotion);
            EXPECT_FALSE(emoji.empty()) << id << ": " << emotion;
            // An empty emoji has already failed on the line above, so it is let through here to
            // avoid a second report of the same gap.
            EXPECT_TRUE(emoji.empty() || engine::Assets::HasEmoji(emoji)) << emoji;
            EXPECT_TRUE(platform::Content::Has("comics.emotions." + emotion)) << emotion;
        }
    }
}

TEST(StoriesContent, EveryStoryHasItsPicture) {
    for (const std::string& id : platform::Content::List("stories.decisiones.list")) {
        auto story = halden::DecisionStory::Load(id);
        ASSERT_TRUE(story) << story.ErrorText();
        EXPECT_TRUE(engine::Assets::HasEmoji(story.Value().emoji)) << id << ": " << story.Value().emoji;
    }
}

} // namespace
