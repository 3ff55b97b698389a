// The tips menu through the app's real scenes with real taps: in from the home menu's activities
// panel and from a recommendation card after a mood entry, its helplines, and its way to the
// self-assessments panel of the home menu.

#include "tests/journey/Journey.h"

#include "calendar/EventStore.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

using namespace halden;
using journey::Find;
using journey::Shown;
using journey::TextOf;

namespace {

class TipsJourney : public journey::Device {
protected:
    void SetUp() override {
        Device::SetUp();
        SignUpEarlier("Lucía");
        StartApp(scenes::Start);
        ASSERT_NO_FATAL_FAILURE(EnterTheMenu());
    }
    void TearDown() override {
        Device::TearDown();
        EventStore::Discard();
    }
};

TEST_F(TipsJourney, FromTheActivitiesToTheTipsAndOnToTheSelfAssessments) {
    Tap("Canvas/Home/More/Activities");
    ASSERT_TRUE(WaitUntilShown("Canvas/PanelActivities/List/Viewport/Content/Tips"));
    EXPECT_EQ(TextOf("Canvas/PanelActivities/List/Viewport/Content/Tips/Title"), "Consejos para cuidarte");
    Tap("Canvas/PanelActivities/List/Viewport/Content/Tips");
    ASSERT_TRUE(WaitForScene(scenes::Tips));
    app->RunFor(1.0f);
    EXPECT_EQ(TextOf("Canvas/List/Viewport/Content/Tip breathe/Title"), "Respira despacio");
    // The helplines dial through the phone.
    EXPECT_TRUE(Shown("Canvas/List/Viewport/Content/Help/Emergency"));
    EXPECT_TRUE(Shown("Canvas/List/Viewport/Content/Help/MentalHealth"));

    Tap("Canvas/Tests");
    ASSERT_TRUE(WaitForScene(scenes::Menu));
    EXPECT_TRUE(WaitUntilShown("Canvas/PanelTests")) << "the self-assessments panel opens on arrival";
}

TEST_F(TipsJourney, ARecommendationCardOpensTheTips) {
    Tap("Canvas/Home/MoodSections/MoodEntry");
    ASSERT_TRUE(WaitForScene(scenes::MoodEntry));
    app->RunFor(1.0f);
    Tap("Canvas/Choose/Row 2/Mood Ansiedad");
    Tap("Canvas/Choose/Continue");
    ASSERT_TRUE(WaitUntilShown("Canvas/Levels/Column/Done"));
    Tap("Canvas/Levels/Column/Done");
    ASSERT_TRUE(WaitUntilShown("Canvas/Summary/Column/Card 3"));
    EXPECT_EQ(TextOf("Canvas/Summary/Column/Card 3/Name"), "Ansiedad");
    Tap("Canvas/Summary/Column/Card 3");
    ASSERT_TRUE(WaitForScene(scenes::Tips));
    app->RunFor(1.0f);
    ASSERT_TRUE(Do("key escape")["ok"].get<bool>());  // the device's back key: to the scene left last
    EXPECT_TRUE(WaitForScene(scenes::MoodEntry));
}

} // namespace
