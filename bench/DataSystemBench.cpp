// A student look-up by id (the federated sign-in's TrySelectUser) among 100 and among 100,000
// students: the query asks for the children whose userId equals the id, so its cost should not
// grow with the number of students.
//
//   build/bench/halden_bench --benchmark_filter=DataSystem

#include "accounts/DataSystem.h"
#include "engine/testing/Harness.h"
#include "platform/cloud/CloudDatabase.h"
#include "platform/cloud/EmbeddedCloudDatabase.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

// The multiplication wraps at 32 bits and spreads the suffixes: student 1 ends in 9e3779b1,
// although the numbers in front are consecutive.
std::string Id(int i) { return fmt::format("estudiante{:06}_halden_edu-Ts-{:08x}", i, unsigned(i) * 2654435761u); }

template <class T>
engine::Result<T> Wait(engine::testing::Harness& h, const engine::Future<T>& f) {
    // The harness has to be stepped by hand while waiting, and the yield gives other threads time
    // to finish the query.
    while (!f.IsReady()) {
        h.Step();
        std::this_thread::yield();
    }
    h.Step();
    return *f.Peek();
}

// Filling the database happens before the timed loop, so only the look-ups are measured.
void LookUpById(benchmark::State& state) {
    const int students = int(state.range(0));
    char pattern[] = "/tmp/halden-bench-XXXXXX";
    const std::filesystem::path folder = ::mkdtemp(pattern);
    {
        // The harness and the database live in this inner scope so that they are gone before their
        // folder is removed.
        engine::testing::Harness harness;
        auto db = platform::EmbeddedCloudDatabase::Open({.file = folder / "cloud.db"});
        platform::CloudDatabase::SetInstance(db.Value());
        halden::DataSystem::Install();
        nlohmann::json users = nlohmann::json::object();
        for (int i = 0; i < students; ++i)
            users[fmt::format("k{:06}", i)] = {{"userId", Id(i)}, {"userName", fmt::format("Estudiante {}", i)}, {"userEmail", "x"}};
        (void)Wait(harness, halden::DataSystem::referenceDatabase().Child("game_users").SetValueAsync(std::move(users)));
        int i = 0;
        for (auto _ : state) {
            // 7919 shares no factor with 100 or 100000, so every student is asked for once before
            // one repeats: with 100 students the order begins 0, 19, 38.
            auto found = Wait(harness, halden::DataSystem::TrySelectUser(Id((i++ * 7919) % students)));
            if (!found.Ok() || !found.Value()) state.SkipWithError("student not found");
        }
        // Drops the shared instance, which would otherwise carry this run's database into the
        // next.
        platform::CloudDatabase::SetInstance(nullptr);
    }
    std::filesystem::remove_all(folder);
}

} // namespace

BENCHMARK(LookUpById)->Name("DataSystem/LookUpById")->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);
