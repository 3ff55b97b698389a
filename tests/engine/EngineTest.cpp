/*
 * Checks that one Engine at most is alive at a time, and that a refused second one leaves the
 * first one's clock, frame count and time scale untouched.
 */
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace engine;
using engine::testing::Harness;

TEST(Engine, ASecondEngineWhileOneIsAliveIsRefusedAndTheFirstKeepsItsTime) {
    // Held by pointer so that the test can end this engine midway and build another in the same
    // scope.
    auto first = std::make_unique<Harness>();
    first->RunFor(1.0f);
    Time::SetTimeScale(0.5f);
    const double time = Time::time();
    const int64_t frames = Time::frameCount();
    try {
        Harness second;
        FAIL() << "a second engine was built";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("Another Engine is alive"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Engine::Current(), &first->GetEngine());
    EXPECT_EQ(Time::time(), time);
    EXPECT_EQ(Time::frameCount(), frames);
    EXPECT_EQ(Time::timeScale(), 0.5f);
    first->Step();
    EXPECT_EQ(Time::frameCount(), frames + 1);

    // Once the first is gone, the next one starts afresh.
    first.reset();
    Harness next;
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}
