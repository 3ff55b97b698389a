// The embedded cloud database under a realistic load: 100,000 student records under
// "game_users" (four rows each), queried the way the sign-in looks students up.
//
// Counters per query: rows_read (rows fetched from the file) and engine_steps (SQLite's virtual
// machine steps, which also count rows visited and skipped). A bounded ordered query stays in
// the tens of rows whatever the number of students; reading the whole node is shown for
// contrast.
//
//   build/bench/halden_bench --benchmark_filter=CloudDatabase

#include "engine/core/MainThread.h"
#include "platform/cloud/DatabaseReference.h"
#include "platform/cloud/EmbeddedCloudDatabase.h"
#include "platform/cloud/SqliteJsonTree.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

namespace {

constexpr int kStudents = 100000;

std::string StudentId(int i) {
    // Ids spread over the key space like cleaned e-mail addresses do.
    return fmt::format("student{:06}_halden_edu-Ts-{:08x}", (i * 7919) % kStudents, static_cast<unsigned>(i) * 2654435761u);
}

nlohmann::json Students() {
    nlohmann::json users = nlohmann::json::object();
    for (int i = 0; i < kStudents; ++i) {
        users[fmt::format("k{:06}", i)] = {{"id", StudentId(i)},
                                           {"userName", fmt::format("Estudiante {}", i)},
                                           {"percentageHardSituations", (i % 100) / 3.0}};
    }
    return users;
}

template <class T>
engine::Result<T> Wait(const engine::Future<T>& future) {
    while (!future.IsReady()) std::this_thread::yield();
    engine::MainThread::Drain();
    return *future.Peek();
}

// One database for all benchmarks, filled once, removed at exit.
struct Fixture {
    std::filesystem::path folder;
    std::shared_ptr<platform::EmbeddedCloudDatabase> db;

    Fixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "halden-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        folder = pattern;
        auto opened = platform::EmbeddedCloudDatabase::Open({.file = folder / "cloud.db"});
        if (!opened) std::abort();
        db = opened.Value();
        if (!Wait(db->Reference("game_users").SetValueAsync(Students()))) std::abort();
    }
    ~Fixture() {
        db.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    static Fixture& Get() {
        static Fixture fixture;
        return fixture;
    }
};

void ReportCosts(benchmark::State& state, uint64_t rows, uint64_t steps) {
    const auto queries = static_cast<double>(state.iterations());
    state.counters["rows_read"] = benchmark::Counter(static_cast<double>(rows) / queries);
    state.counters["engine_steps"] = benchmark::Counter(static_cast<double>(steps) / queries);
    state.counters["children"] = kStudents;
}

// The sign-in's lookup: students ordered by id, from a start id, the first ten.
void BM_CloudDatabase_OrderByChildStartAtLimit10(benchmark::State& state) {
    auto& fixture = Fixture::Get();
    auto users = fixture.db->Reference("game_users");
    std::mt19937 random(1);
    const uint64_t rows = fixture.db->RowsRead();
    const uint64_t steps = fixture.db->ReadSteps();
    for (auto _ : state) {
        // Far enough from the end that ten students follow.
        auto start = fmt::format("student{:06}", random() % (kStudents - 10));
        auto page = Wait(users.OrderByChild("id").StartAt(start).LimitToFirst(10).GetValueAsync());
        if (!page || page.Value().ChildrenCount() != 10) state.SkipWithError("the query did not return 10 students");
        benchmark::DoNotOptimize(page);
    }
    ReportCosts(state, fixture.db->RowsRead() - rows, fixture.db->ReadSteps() - steps);
}
BENCHMARK(BM_CloudDatabase_OrderByChildStartAtLimit10)->Unit(benchmark::kMicrosecond);

// The same lookup on the storage alone, without the worker thread and the main-thread queue.
void BM_CloudDatabase_OrderByChildStartAtLimit10_StorageOnly(benchmark::State& state) {
    auto& fixture = Fixture::Get();
    auto tree = platform::SqliteJsonTree::Open(fixture.folder / "cloud.db");
    if (!tree) return state.SkipWithError("cannot open the tree");
    auto users = platform::DatabasePath::Parse("game_users").Value();
    platform::QueryParams params;
    params.order = platform::QueryOrder::Child;
    params.member = platform::DatabasePath::Parse("id").Value();
    params.limitToFirst = 10;
    std::mt19937 random(2);
    for (auto _ : state) {
        params.start = platform::QueryBound{fmt::format("student{:06}", random() % (kStudents - 10)), std::nullopt};
        auto page = tree.Value()->Read(users, params);
        benchmark::DoNotOptimize(page);
    }
    ReportCosts(state, tree.Value()->RowsRead(), tree.Value()->ReadSteps());
}
BENCHMARK(BM_CloudDatabase_OrderByChildStartAtLimit10_StorageOnly)->Unit(benchmark::kMicrosecond);

// For contrast: every student ordered by id (what an unbounded lookup costs).
void BM_CloudDatabase_OrderByChildWholeNode(benchmark::State& state) {
    auto& fixture = Fixture::Get();
    auto users = fixture.db->Reference("game_users");
    const uint64_t rows = fixture.db->RowsRead();
    const uint64_t steps = fixture.db->ReadSteps();
    for (auto _ : state) {
        auto all = Wait(users.OrderByChild("id").GetValueAsync());
        benchmark::DoNotOptimize(all);
    }
    ReportCosts(state, fixture.db->RowsRead() - rows, fixture.db->ReadSteps() - steps);
}
BENCHMARK(BM_CloudDatabase_OrderByChildWholeNode)->Unit(benchmark::kMillisecond)->Iterations(3);

// One student's record, as the automatic sign-in reads it.
void BM_CloudDatabase_ReadOneRecord(benchmark::State& state) {
    auto& fixture = Fixture::Get();
    std::mt19937 random(3);
    const uint64_t rows = fixture.db->RowsRead();
    const uint64_t steps = fixture.db->ReadSteps();
    for (auto _ : state) {
        auto record = Wait(fixture.db->Reference(fmt::format("game_users/k{:06}", random() % kStudents)).GetValueAsync());
        benchmark::DoNotOptimize(record);
    }
    ReportCosts(state, fixture.db->RowsRead() - rows, fixture.db->ReadSteps() - steps);
}
BENCHMARK(BM_CloudDatabase_ReadOneRecord)->Unit(benchmark::kMicrosecond);

// One progress value written and committed, as a completed activity does.
void BM_CloudDatabase_WriteOneValue(benchmark::State& state) {
    auto& fixture = Fixture::Get();
    std::mt19937 random(4);
    for (auto _ : state) {
        auto path = fmt::format("game_users/k{:06}/percentageHardSituations", random() % kStudents);
        auto done = Wait(fixture.db->Reference(path).SetValueAsync(42.5));
        if (!done) state.SkipWithError("the write failed");
    }
}
BENCHMARK(BM_CloudDatabase_WriteOneValue)->Unit(benchmark::kMicrosecond);

} // namespace
