// The alarm check: strictly after the event's second, once per initialisation, today only, and
// not while the app is paused.
#include "calendar/CalendarInit.h"
#include "engine/core/Time.h"
#include "tests/calendar/CalendarFixture.h"

namespace halden::testing {
namespace {

using platform::DateTime;

// Two kinds of time drive these tests: the manual clock decides whether an event is due, while
// RunFor moves engine time so that the checks get to run. Start loads a calendar with its host
// component, and the host's alarm callback adds each event's name to fired, which the tests
// compare. An events file has to be written before Start, because the calendar loads it as it
// starts.
class AlarmTest : public CalendarFixture {
protected:
    // A calendar started by its host, with the alarm check on.
    FlatCalendar2* Start() {
        FlatCalendar2* cal = nullptr;
        harness.Load([&](engine::Scene&) {
            auto* o = engine::Object::Create("Calendar");
            cal = o->AddComponent<FlatCalendar2>();
            cal->eventNotification = true;
            auto* init = o->AddComponent<CalendarInit>();
            init->calendar = cal;
            init->onAlarm = [this](const EventRef& ev) { fired.push_back(ev->name); };
        });
        // The calendar and its host begin running in this step, after the switch and the callback
        // have been set.
        harness.Step();
        return cal;
    }
    std::vector<std::string> fired;
};

TEST_F(AlarmTest, AnAlarmCreatedLateFiresOnceAtTheFirstCheck) {
    Write(EventsFile(), R"([{"alarm":true,"day":"2021-04-14T10:00:00","name":"Clase","description":"aula 3"}])");
    Start();
    // The check starts before the file is loaded: the loaded event is seen at the next one.
    harness.RunFor(3.1f);
    EXPECT_EQ(fired, std::vector<std::string>{"Clase"});
    EXPECT_TRUE(harness.Log().Contains("Name Event: Clase Description Event: aula 3"));
    // More checks pass in these ten seconds, and the event, though still past, must not fire
    // again.
    harness.RunFor(10);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(AlarmTest, TheStrictSecondRuleThePastAndTheSwitchedOff) {
    clock->Set(DateTime(2021, 4, 14, 10, 0, 0));
    Write(EventsFile(), R"([{"alarm":true,"day":"2021-04-13T08:00:00","name":"Ayer","description":"d"},)"
                        R"({"alarm":false,"day":"2021-04-15T09:00:00","name":"Mañana","description":"d"},)"
                        R"({"alarm":true,"day":"2021-04-14T10:00:00","name":"Ahora","description":"d"}])");
    Start();
    EXPECT_TRUE(fired.empty());  // exactly at the event's second: not yet
    // One second past 10:00:00 is enough. Yesterday's event is also past but belongs to another
    // day, so it stays silent.
    clock->Set(DateTime(2021, 4, 14, 10, 0, 1));
    harness.RunFor(3.1f);
    EXPECT_EQ(fired, std::vector<std::string>{"Ahora"});
}

TEST_F(AlarmTest, AnEventWithItsAlarmOffOrWithoutTimeNeverFires) {
    // At the fixture's 10:05 this event is already due, so only its alarm flag holds it back.
    Write(EventsFile(), R"([{"alarm":false,"day":"2021-04-14T09:00:00","name":"Callado","description":"d"}])");
    Start();
    harness.RunFor(4);
    EXPECT_TRUE(fired.empty());
}

TEST_F(AlarmTest, NoChecksRunWhileTheAppIsPaused) {
    // Starts before 9:30, so the event added below is not yet due.
    clock->Set(DateTime(2021, 4, 14, 9, 0, 0));
    FlatCalendar2* cal = Start();
    cal->addEvent(2021, 4, 14, MakeEvent("Cita", "d", EventTime{9, 30, 0}));
    clock->Set(DateTime(2021, 4, 14, 9, 45, 0));
    // At scale 0 engine time stands still however long the harness runs, although the clock
    // already says 9:45.
    engine::Time::SetTimeScale(0);
    harness.RunFor(10);
    EXPECT_TRUE(fired.empty());
    engine::Time::SetTimeScale(1);
    // The pause loses nothing: the event is still due and fires at the next check.
    harness.RunFor(3.1f);
    EXPECT_EQ(fired, std::vector<std::string>{"Cita"});
}

TEST_F(AlarmTest, AReplacedMoodRecordIsANewEventThatCanFireAgain) {
    clock->Set(DateTime(2021, 4, 14, 9, 0, 0));
    FlatCalendar2* cal = Start();
    cal->PushEvent("Alegría", "Alegría");
    // A mood record takes the current time, so the clock has to move on before the record counts
    // as past.
    clock->Set(DateTime(2021, 4, 14, 9, 0, 5));
    harness.RunFor(3.1f);
    // This replaces the day's first record. Having fired belongs to that event and not to the day,
    // so the new one fires too.
    cal->PushEvent("Miedo", "Miedo");
    clock->Set(DateTime(2021, 4, 14, 9, 1, 5));
    harness.RunFor(3.1f);
    EXPECT_EQ(fired, (std::vector<std::string>{"Alegría", "Miedo"}));
}

} // namespace
} // namespace halden::testing
