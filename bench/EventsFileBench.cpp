// Saving and loading five years of daily mood records (1,826 events) in events.json: the whole
// file is rewritten after every record, so a save must stay well under a frame.
//
//   build/bench/halden_bench --benchmark_filter=EventsFile

#include "calendar/EventExport.h"
#include "calendar/EventStore.h"
#include "engine/core/Log.h"
#include "platform/system/DateTime.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

using halden::EventStore;

// Fills the store with one event a day from 1 January 2020 to 30 December 2024. Moods and times
// follow from the index, so each run has the same data: event 13 is Tranquilidad with Alegría
// second, at 9:13.
void FiveYears() {
    // Clears what an earlier benchmark left, so the count does not grow.
    EventStore::Reset();
    platform::DateTime d(2020, 1, 1);
    const char* moods[] = {"Alegría", "Tristeza", "Preocupación", "Tranquilidad", "Ansiedad"};
    for (int i = 0; i < 1826; ++i, d = d.AddDays(1))
        EventStore::Add(d.Year(), d.Month(), d.Day(),
                        halden::MakeEvent(moods[i % 5], std::string(moods[i % 5]) + "," + moods[(i + 2) % 5] + ",,",
                                          halden::EventTime{8 + i % 12, i % 60, 0}));
}

std::filesystem::path Folder() {
    char pattern[] = "/tmp/halden-bench-XXXXXX";
    return ::mkdtemp(pattern);
}

void EventsFileSaveFiveYears(benchmark::State& state) {
    engine::SetConsoleLog(false);
    const auto folder = Folder();
    FiveYears();
    engine::LogCapture quiet;
    for (auto _ : state) {
        halden::EventFile::Save(folder / "events.json");
        // Captured log lines would otherwise pile up over the iterations.
        quiet.Clear();
    }
    // The size of the last save, read before the folder is removed.
    state.counters["bytes"] = double(std::filesystem::file_size(folder / "events.json"));
    std::filesystem::remove_all(folder);
}
BENCHMARK(EventsFileSaveFiveYears)->Unit(benchmark::kMillisecond);

void EventsFileLoadFiveYears(benchmark::State& state) {
    engine::SetConsoleLog(false);
    const auto folder = Folder();
    FiveYears();
    engine::LogCapture quiet;
    // Saved once outside the timing, as input for every load.
    halden::EventFile::Save(folder / "events.json");
    for (auto _ : state) {
        // Each load starts from an empty store, or events would add up from one iteration to the
        // next. The clearing is part of the measured time.
        EventStore::Reset();
        halden::EventFile::Load(folder / "events.json", folder / "events.json",
                                [](int y, int m, int d, halden::EventRef ev) { EventStore::Add(y, m, d, std::move(ev)); });
        benchmark::DoNotOptimize(EventStore::Count());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(EventsFileLoadFiveYears)->Unit(benchmark::kMillisecond);

} // namespace
