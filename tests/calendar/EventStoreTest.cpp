// The event store's rules and the events file: one event per day, the exact file bytes, loading
// back, and a file that is never lost.
#include "calendar/EventExport.h"
#include "tests/calendar/CalendarFixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace halden::testing {
namespace {

using platform::DateTime;

// The store is static and outlives any one calendar, so these tests act through a calendar and
// then ask the store or read the file's bytes. Building another HeadlessCalendar stands for the
// next start of the app: it loads the events file again. The fixture discards the store before and
// after each test and holds the clock at 10:05 on 14 April 2021 until a test moves it. Pushing or
// removing an event also saves when the calendar has a file path.
class EventStoreTest : public CalendarFixture {};

TEST_F(EventStoreTest, BeforeAnyCalendarTheStoreAnswersNoEvents) {
    EXPECT_FALSE(EventStore::Exists());
    EXPECT_FALSE(FlatCalendar2::checkEventExist(2021, 4, 14));
    EXPECT_TRUE(FlatCalendar2::getEventList(2021, 4, 14).empty());
}

TEST_F(EventStoreTest, TwoMoodRecordsOnOneDayKeepOnlyTheLaterInStoreAndFile) {
    FlatCalendar2* cal = HeadlessCalendar();
    cal->PushEvent("Alegría", "Alegría,Miedo,,");
    // The later record gets this time; the file keeps 18:30 and drops the 42 seconds.
    clock->Set(DateTime(2021, 4, 14, 18, 30, 42));
    cal->PushEvent("Miedo", "Miedo,Alegría,,");
    auto list = FlatCalendar2::getEventList(2021, 4, 14);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->name, "Miedo");
    // The whole text is compared, so the member order, the missing spaces and the unescaped
    // accents are all part of the format.
    EXPECT_EQ(Read(EventsFile()),
              R"([{"alarm":true,"day":"2021-04-14T18:30:00","name":"Miedo","description":"Miedo,Alegría,,"}])");
    EXPECT_TRUE(harness.Log().Contains("File Saved"));
}

TEST_F(EventStoreTest, FileBytesAreCompactSortedEscapedUtf8WithoutBom) {
    FlatCalendar2* cal = HeadlessCalendar();
    // Added out of date order; one without time, one at midnight, texts that need escaping.
    cal->addEvent(2021, 5, 2, MakeEvent("Ternura", "dijo \"hola\"\n\\ fin", EventTime{0, 0, 0}));
    // An event without a time is written as 00:00:01, while a real midnight is 00:00:00. Times are
    // otherwise saved with zero seconds, so that one second is free to mark the difference on
    // reading.
    auto untimed = MakeEvent("Cita", "sin hora");
    untimed->alarm = false;
    cal->addEvent(2021, 5, 2 - 1, untimed);
    // Added last but written first, because the file is sorted by date; 23:59:59 becomes 23:59:00.
    cal->addEvent(2020, 12, 31, MakeEvent("Tristeza", "Tristeza", EventTime{23, 59, 59}));
    cal->evtListener_UpdateEventsFile();
    const std::string bytes = Read(EventsFile());
    EXPECT_EQ(bytes,
              "[{\"alarm\":true,\"day\":\"2020-12-31T23:59:00\",\"name\":\"Tristeza\",\"description\":\"Tristeza\"},"
              "{\"alarm\":false,\"day\":\"2021-05-01T00:00:01\",\"name\":\"Cita\",\"description\":\"sin hora\"},"
              "{\"alarm\":true,\"day\":\"2021-05-02T00:00:00\",\"name\":\"Ternura\",\"description\":\"dijo \\\"hola\\\"\\n\\\\ fin\"}]");
    ASSERT_GE(bytes.size(), 3u);
    // EF BB BF is the UTF-8 byte order mark.
    EXPECT_NE(bytes.substr(0, 3), "\xEF\xBB\xBF");

    // Read back: the untimed event has no time, the one at 00:00 has 00:00, seconds are gone.
    HeadlessCalendar();
    auto first = EventStore::FirstEvent(2021, 5, 1);
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->time);
    EXPECT_FALSE(first->alarm);
    auto midnight = EventStore::FirstEvent(2021, 5, 2);
    // Both the event and its time may be absent, so both are checked before being dereferenced.
    ASSERT_TRUE(midnight && midnight->time);
    EXPECT_EQ(*midnight->time, (EventTime{0, 0, 0}));
    EXPECT_EQ(midnight->description, "dijo \"hola\"\n\\ fin");
    // 23 × 3600 + 59 × 60 = 86340, one second short of a minute less than a day's end would be
    // with the 59 seconds kept.
    EXPECT_EQ(EventStore::FirstEvent(2020, 12, 31)->time->TotalSeconds(), 23 * 3600 + 59 * 60);
}

TEST_F(EventStoreTest, AFileWithTwoRecordsOnADateLeavesTheLaterOne) {
    // The second record lacks alarm and description and has an unknown member, and the third has
    // null texts; none of this makes the file unreadable.
    Write(EventsFile(), R"([{"alarm":true,"day":"2021-04-12T09:00:00","name":"Miedo","description":"a"},)"
                        R"({"day":"2021-04-12T21:15:00","name":"Alegría","extra":1},)"
                        R"({"alarm":true,"day":"2021-04-13T08:00:00","name":null,"description":null}])");
    HeadlessCalendar();
    auto list = FlatCalendar2::getEventList(2021, 4, 12);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->name, "Alegría");
    EXPECT_FALSE(list[0]->alarm);  // a missing member takes its default
    EXPECT_EQ(list[0]->description, "");
    EXPECT_TRUE(FlatCalendar2::checkEventExist(2021, 4, 13));
}

TEST_F(EventStoreTest, RemovingAMissingEventChangesNothingButStillSaves) {
    FlatCalendar2* cal = HeadlessCalendar();
    cal->PushEvent("Alegría", "Alegría");
    // PushEvent has already logged "File Saved", so the log is emptied to make the check below
    // speak for removeEvent alone.
    harness.Log().Clear();
    cal->removeEvent(2021, 4, 14, MakeEvent("Alegría", "Alegría"));  // same texts, another event
    EXPECT_TRUE(FlatCalendar2::checkEventExist(2021, 4, 14));
    EXPECT_TRUE(harness.Log().Contains("File Saved"));
    // Removal goes by the event object and not by its texts, so the stored pointer itself is
    // passed.
    cal->removeEvent(2021, 4, 14, EventStore::FirstEvent(2021, 4, 14));
    EXPECT_FALSE(FlatCalendar2::checkEventExist(2021, 4, 14));
    // An empty store is saved as an empty array, and the file stays.
    EXPECT_EQ(Read(EventsFile()), "[]");
}

TEST_F(EventStoreTest, MissingFilesAndBadPaths) {
    HeadlessCalendar();  // first run: no file at the default path, silently
    EXPECT_FALSE(harness.Log().Contains("File invalid path"));
    FlatCalendar2* cal = HeadlessCalendar();
    // A path given explicitly is reported when missing, unlike the default one on a first run.
    cal->importFlatCalendarEvents((folder / "other.json").string());
    EXPECT_TRUE(harness.Log().Contains("File invalid path"));
    // The import has logged the same text, which would otherwise satisfy the check on the export.
    harness.Log().Clear();
    cal->PushEvent("Miedo", "Miedo");
    // Exporting does not create missing folders, so this fails.
    cal->exportFlatCalendarEvents((folder / "no-such-folder" / "events.json").string());
    EXPECT_TRUE(harness.Log().Contains("File invalid path"));
    EXPECT_TRUE(FlatCalendar2::checkEventExist(2021, 4, 14));  // the store keeps its contents
}

TEST_F(EventStoreTest, WithoutFileSavingTheCalendarNeverWrites) {
    // Without file saving the path stays empty, and PushEvent changes the store only.
    FlatCalendar2* cal = HeadlessCalendar(false);
    EXPECT_TRUE(cal->filePath.empty());
    cal->PushEvent("Miedo", "Miedo");
    EXPECT_FALSE(std::filesystem::exists(EventsFile()));
}

TEST_F(EventStoreTest, AnUnreadableFileIsKeptAsideBeforeTheFirstSave) {
    // Five ways to be unreadable: JSON cut off midway, an empty file, an object in place of the
    // array, a day that is no date, and an alarm that is not a boolean.
    for (const std::string& damaged : {std::string("[{\"alarm\":true,\"day\":\"2021-04-1"), std::string(""),
                                      std::string("{\"calendar\":[]}"), std::string("[{\"day\":\"ayer\"}]"),
                                      std::string("[{\"alarm\":\"sí\"}]")}) {
        SCOPED_TRACE(damaged);
        // Clears what the previous round left, so that exactly one file kept aside can be expected
        // below.
        for (auto& e : std::filesystem::directory_iterator(folder.Path())) std::filesystem::remove(e.path());
        Write(EventsFile(), damaged);
        harness.Log().Clear();
        FlatCalendar2* cal = HeadlessCalendar();
        EXPECT_TRUE(harness.Log().Contains("File invalid format"));
        EXPECT_EQ(EventStore::Count(), 0u);
        EXPECT_EQ(Read(EventsFile()), damaged);  // untouched until a save
        // The first save moves the damaged file aside and then writes the new one; loading alone
        // leaves it where it is.
        cal->PushEvent("Alegría", "Alegría");
        std::vector<std::filesystem::path> aside;
        for (auto& e : std::filesystem::directory_iterator(folder.Path()))
            if (e.path().filename().string().starts_with("events.json.unreadable-")) aside.push_back(e.path());
        ASSERT_EQ(aside.size(), 1u);
        // The suffix is the manual clock's time, with hyphens in place of the colons.
        EXPECT_EQ(aside[0].filename().string(), "events.json.unreadable-2021-04-14T10-05-00");
        EXPECT_EQ(Read(aside[0]), damaged);
        EXPECT_NE(Read(EventsFile()).find("Alegría"), std::string::npos);
    }
}

TEST_F(EventStoreTest, ASaveKilledHalfwayLeavesTheOldFileWholeAndItsLeftoverGoes) {
    FlatCalendar2* cal = HeadlessCalendar();
    cal->PushEvent("Alegría", "Alegría");
    const std::string before = Read(EventsFile());
    // The child gets its own copy of the store, so what it adds never reaches the parent; only the
    // folder is shared.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The hook runs once the temporary file exists but before it replaces the old one. SIGKILL
        // cannot be caught, so no cleanup code runs.
        EventFile::SetBeforeReplaceHook([] { ::raise(SIGKILL); });
        for (int d = 1; d <= 28; ++d) EventStore::Add(2021, 2, d, MakeEvent("Miedo", "Miedo", EventTime{9, 0, 0}));
        EventFile::Save(EventsFile());
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Proves that the hook was reached: had Save returned, the child would have exited normally
    // with 0.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(Read(EventsFile()), before);
    // The temporary name ends in the id of the process that saved, which the parent knows from
    // fork.
    const auto leftover = folder / ("events.json.tmp-" + std::to_string(child));
    EXPECT_TRUE(std::filesystem::exists(leftover)) << "the stopped save's own file";
    HeadlessCalendar();
    EXPECT_TRUE(FlatCalendar2::checkEventExist(2021, 4, 14));
    EXPECT_FALSE(std::filesystem::exists(leftover)) << "cleared when the calendar starts again";
}

TEST_F(EventStoreTest, DemoDataEndsWithOneEventPerDate) {
    FlatCalendar2* cal = HeadlessCalendar(false);
    cal->installDemoData();
    // With one event per day, a count of 14 means 14 different dates.
    EXPECT_EQ(EventStore::Count(), 14u);
    EXPECT_EQ(FlatCalendar2::getEventList(2016, 4, 5).size(), 1u);
}

} // namespace
} // namespace halden::testing
