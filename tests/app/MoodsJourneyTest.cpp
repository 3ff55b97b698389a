// The mood history through the app's real scenes with real taps: moods recorded on two days
// (the device's clock set by the test), both seen in the week chart and in the month view, the
// week in the student's cloud record, and the events file after a restart.

#include "tests/journey/Journey.h"

#include "calendar/EventStore.h"
#include "calendar/FlatCalendar2.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "platform/system/Clock.h"
#include "platform/system/ManualClock.h"

#include <fstream>
#include <sstream>

namespace journey {
namespace {

using platform::DateTime;

class MoodsJourney : public Device {
protected:
    void SetUp() override {
        Device::SetUp();
        auto c = std::make_unique<platform::ManualClock>(DateTime(2021, 4, 12, 9, 30, 0));
        clock = c.get();
        previous = platform::Clock::SetInstance(std::move(c));
    }
    void TearDown() override {
        Device::TearDown();
        platform::Clock::SetInstance(std::move(previous));
        halden::EventStore::Discard();
    }
    bool InScene(const char* name) { return WaitForScene(name); }
    // From the menu: the entry, the moods tapped, their levels, the summary, then the week.
    void RecordMoods(std::initializer_list<const char*> moods) {
        Tap("Canvas/Home/MoodSections/MoodEntry");
        ASSERT_TRUE(InScene(halden::scenes::MoodEntry));
        app->Step(2);
        for (const char* m : moods) Tap(m);
        Tap("Canvas/Choose/Continue");
        ASSERT_TRUE(Shown("Canvas/Levels/Column/Done"));
        app->Step(2);
        Tap("Canvas/Levels/Column/Done");
        ASSERT_TRUE(Shown("Canvas/Summary/Column/Dated"));
        app->Step(2);
    }
    std::string EventsFile() {
        std::ifstream in(temp / "data" / "events.json", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    nlohmann::json CloudHistogram() {
        return CloudValue("game_users/" + halden::CurrentUserData::CurrentGameUser()->userId + "/DaysHistogram");
    }

    platform::ManualClock* clock = nullptr;
    std::unique_ptr<platform::Clock> previous;
};

TEST_F(MoodsJourney, TwoDaysOfMoodsReachTheWeekTheMonthTheCloudAndTheFile) {
    SignUpEarlier("Lucía");
    StartApp(halden::scenes::Start);
    ASSERT_NO_FATAL_FAILURE(EnterTheMenu());
    // Monday: joy.
    ASSERT_NO_FATAL_FAILURE(RecordMoods({"Canvas/Choose/Row 4/Mood Alegría"}));
    EXPECT_EQ(TextOf("Canvas/Summary/Column/Dated"), "12-4-2021: Alegría");
    Tap("Canvas/Summary/Column/Finish");
    ASSERT_TRUE(InScene(halden::scenes::MoodWeek));

    // Wednesday, a new run of the app: fear and sadness, fear first.
    clock->Set(DateTime(2021, 4, 14, 20, 10, 0));
    StartApp(halden::scenes::Start);
    ASSERT_NO_FATAL_FAILURE(EnterTheMenu());
    ASSERT_NO_FATAL_FAILURE(RecordMoods({"Canvas/Choose/Row 3/Mood Miedo", "Canvas/Choose/Row 3/Mood Tristeza"}));
    Tap("Canvas/Summary/Column/Finish");
    ASSERT_TRUE(InScene(halden::scenes::MoodWeek));
    app->Step(90);  // the fade-in takes a second
    EXPECT_EQ(TextOf("Canvas/Week/Dates"), "Abril 11-17 2021");
    std::vector<bool> shown;
    for (int i = 0; i < 7; ++i) {
        std::string path = "Canvas/Week/Chart/Day " + std::to_string(i) + "/Mood";
        shown.push_back(Find<engine::Image>(path.c_str())->IsEnabled());
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true, false, false, false}));
    const std::string wednesday = halden::EventStore::FirstEvent(2021, 4, 14)->name;
    EXPECT_TRUE(wednesday == "Miedo" || wednesday == "Tristeza") << wednesday;
    ASSERT_TRUE(StepUntil([&] { return CloudHistogram().contains("Wednesday"); }));
    EXPECT_EQ(CloudHistogram(),
              nlohmann::json::parse("{\"Monday\":\"Alegría_12/04/2021 00:00:00\",\"Wednesday\":\"" + wednesday + "_14/04/2021 00:00:00\"}"));

    // The month view: both days with their mood (April 2021 starts on a Thursday: offset 3).
    Tap("Canvas/Back");
    ASSERT_TRUE(InScene(halden::scenes::Menu));
    app->Step(90);
    Tap("Canvas/Home/MoodSections/Calendar");
    ASSERT_TRUE(InScene(halden::scenes::Calendar));
    app->Step(90);
    EXPECT_TRUE(Shown("Canvas/Calendar/Column/Top_Grid/Week 3/Slot_15/Icon"));
    EXPECT_TRUE(Shown("Canvas/Calendar/Column/Top_Grid/Week 3/Slot_17/Icon"));
    EXPECT_FALSE(Shown("Canvas/Calendar/Column/Top_Grid/Week 3/Slot_16/Icon"));
    EXPECT_EQ(Find<engine::Image>("Canvas/Calendar/Column/Top_Grid/Week 3/Slot_15/Icon")->sprite->name(), "Alegría");

    // After a restart the file still holds both days, and the calendar reads them back.
    ASSERT_NO_FATAL_FAILURE(Restart());
    ASSERT_NO_FATAL_FAILURE(EnterTheMenu());
    app->Step(90);
    Tap("Canvas/Home/MoodSections/Calendar");
    ASSERT_TRUE(InScene(halden::scenes::Calendar));
    app->Step(2);
    EXPECT_TRUE(halden::FlatCalendar2::checkEventExist(2021, 4, 12));
    EXPECT_TRUE(halden::FlatCalendar2::checkEventExist(2021, 4, 14));
    const std::string file = EventsFile();
    EXPECT_EQ(file, "[{\"alarm\":true,\"day\":\"2021-04-12T09:30:00\",\"name\":\"Alegría\",\"description\":\"Alegría,,,\"},"
                    "{\"alarm\":true,\"day\":\"2021-04-14T20:10:00\",\"name\":\"" + wednesday + "\",\"description\":\"" +
                        halden::EventStore::FirstEvent(2021, 4, 14)->description + "\"}]");
}

} // namespace
} // namespace journey
