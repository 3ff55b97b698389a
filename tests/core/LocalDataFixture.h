#pragma once
// A fresh settings store in a temporary folder, a headless engine, the current user cleared and
// the device locale Spanish (Colombia): the state of a first app start.

#include "core/CurrentUserData.h"
#include "core/KeyMemory.h"
#include "engine/testing/Harness.h"
#include "platform/text/Culture.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "tests/platform/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace halden::testing {

class LocalDataFixture : public ::testing::Test {
protected:
    LocalDataFixture() {
        (void)platform::Culture::SetCurrent("es-CO");
        platform::SettingsStore::SetInstance(std::make_unique<platform::SqliteSettingsStore>(folder / "settings.db"));
        CurrentUserData::ResetForTesting();
        KeyMemory::Clear();
    }
    ~LocalDataFixture() override { CurrentUserData::ResetForTesting(); }

    platform::SettingsStore& Store() { return platform::SettingsStore::Instance(); }

    // Frames (with a little real time for worker threads) until `done` holds; false on timeout.
    template <class Predicate>
    bool PumpUntil(Predicate done, int maxFrames = 4000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            harness.Step();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return done();
    }
    template <class T>
    engine::Result<T> Pump(const engine::Future<T>& f) {
        EXPECT_TRUE(PumpUntil([&] { return f.IsReady(); })) << "the operation never answered";
        harness.Step();  // continuations of the answer run at the next drain
        return *f.Peek();
    }

    testsupport::TempFolder folder;
    engine::testing::Harness harness;
};

} // namespace halden::testing
