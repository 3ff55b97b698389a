#pragma once
// A headless engine, a data folder of its own, a manual clock and a fresh event store: the
// calendar as on a first app start.

#include "calendar/EventStore.h"
#include "calendar/FlatCalendar2.h"
#include "engine/testing/Harness.h"
#include "platform/system/AppFolders.h"
#include "platform/system/Clock.h"
#include "platform/system/ManualClock.h"
#include "platform/text/Culture.h"
#include "tests/platform/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace halden::testing {

class CalendarFixture : public ::testing::Test {
protected:
    CalendarFixture() {
        (void)platform::Culture::SetCurrent("es-CO");
        platform::AppFolders::SetInstance(platform::AppFolders({.dataDir = folder.Path()}));
        auto c = std::make_unique<platform::ManualClock>(platform::DateTime(2021, 4, 14, 10, 5, 0));
        clock = c.get();
        previousClock = platform::Clock::SetInstance(std::move(c));
        EventStore::Discard();
    }
    ~CalendarFixture() override {
        platform::Clock::SetInstance(std::move(previousClock));
        EventStore::Discard();
    }

    // A calendar without screen elements on an object of its own, initialised.
    FlatCalendar2* HeadlessCalendar(bool fromFile = true) {
        FlatCalendar2* cal = nullptr;
        harness.Load([&](engine::Scene&) {
            cal = engine::Object::Create("Calendar")->AddComponent<FlatCalendar2>();
            cal->initCalendarFromFile = fromFile;
        });
        cal->initFlatCalendar();
        return cal;
    }

    std::filesystem::path EventsFile() const { return folder / "events.json"; }
    static std::string Read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void Write(const std::filesystem::path& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary) << bytes;
    }

    testsupport::TempFolder folder;
    engine::testing::Harness harness;
    platform::ManualClock* clock = nullptr;
    std::unique_ptr<platform::Clock> previousClock;
};

} // namespace halden::testing
