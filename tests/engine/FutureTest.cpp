#include "engine/core/Future.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

using namespace engine;
using engine::testing::Harness;

namespace {

class Asker : public Component {};

// A harness with one component that asks for results.
struct Fixture {
    Harness h;
    Asker* asker = nullptr;
    Fixture() {
        h.Load([&](Scene&) { asker = Object::Create("Asker")->AddComponent<Asker>(); });
        h.Step();
    }
};

} // namespace

TEST(Future, ContinuationRunsOnTheMainThreadAtTheNextDrain) {
    Fixture f;
    Promise<int> promise;
    Future<int> future = promise.GetFuture();
    std::thread::id ranOn;
    int got = 0;
    future.Then(f.asker, [&](const Result<int>& r) {
        ranOn = std::this_thread::get_id();
        got = r.Value();
    });
    std::thread worker([p = std::move(promise)]() mutable { p.SetValue(42); });
    worker.join();
    EXPECT_EQ(got, 0) << "a continuation never runs inside SetValue";
    f.h.Step();
    EXPECT_EQ(got, 42);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(Future, ThenOnAReadyFutureStillWaitsForTheNextDrainAndErrorsCarryTheirText) {
    Fixture f;
    auto future = Future<int>::FromResult(Result<int>::Failure("refused"));
    std::string error;
    future.Then(f.asker, [&](const Result<int>& r) { error = r.ErrorText(); });
    EXPECT_TRUE(error.empty());
    f.h.Step();
    EXPECT_EQ(error, "refused");
}

TEST(Future, AContinuationWhoseOwnerWasDestroyedIsDroppedAndADetachedOneStillRuns) {
    // The mail server answers once the screen that asked has gone.
    Fixture f;
    Promise<int> promise;
    int owned = 0, detached = 0;
    promise.GetFuture().Then(f.asker, [&](const Result<int>&) { ++owned; });
    promise.GetFuture().ThenDetached([&](const Result<int>&) { ++detached; });
    Object::Destroy(f.asker->GetObject());
    f.h.Step();  // destroyed at the end of this frame
    promise.SetValue(1);
    f.h.Step(2);
    EXPECT_EQ(owned, 0) << "dropped: its owner is gone";
    EXPECT_EQ(detached, 1);
}

TEST(Future, OnceAWorkersResultShowsItsContinuationsAreQueuedForTheNextDrain) {
    // What the tests' waits rely on: the main thread watches the future and drains once the
    // result shows. Were the continuations queued only after the result showed, a main thread
    // looking in between would drain too early and miss them. Each round races a worker that
    // fulfils against a main thread that looks as often as it can.
    Fixture f;
    int missed = 0;
    for (int round = 0; round < 500; ++round) {
        Promise<int> promise;
        Future<int> future = promise.GetFuture();
        bool ran = false;
        future.ThenDetached([&](const Result<int>&) { ran = true; });
        std::thread worker([p = std::move(promise), round]() mutable { p.SetValue(round); });
        while (!future.IsReady()) {
        }
        MainThread::Drain();
        if (!ran) ++missed;
        worker.join();
        MainThread::Drain();
    }
    EXPECT_EQ(missed, 0) << "rounds whose continuation was not queued when the result showed";
}

TEST(Future, AnAbandonedPromiseFailsItsFuture) {
    Future<void> future;
    { Promise<void> p; future = p.GetFuture(); }
    ASSERT_TRUE(future.IsReady());
    EXPECT_EQ(future.Peek()->ErrorText(), "abandoned");
}

TEST(MainThread, ClearingWorkThatHoldsAPromiseDoesNotDeadlock) {
    Fixture f;
    auto promise = std::make_shared<Promise<int>>();
    std::string error;
    promise->GetFuture().Then(f.asker, [&](const Result<int>& r) { error = r.ErrorText(); });
    // The queued work owns the last reference to the promise: dropping it fails the future,
    // which posts the continuation while the queue is being cleared.
    MainThread::Post([p = std::move(promise)] {});
    MainThread::Clear();
    EXPECT_EQ(MainThread::PendingCount(), 0u);
    EXPECT_TRUE(error.empty()) << "cleared work never runs";
}

TEST(MainThread, AnItemThatThrowsIsLoggedAndTheRestOfItsBatchStillRuns) {
    Fixture f;
    std::vector<std::string> ran;
    MainThread::Post([&] { ran.push_back("first"); });
    MainThread::Post([] { throw std::runtime_error("the reply could not be read"); });
    MainThread::Post([] { throw 7; });
    MainThread::Post([&] { ran.push_back("last"); });
    f.h.Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "last"}));
    EXPECT_TRUE(f.h.Log().Contains("A main-thread work item failed: the reply could not be read"));
    EXPECT_TRUE(f.h.Log().Contains("A main-thread work item failed with an unknown exception"));
}

TEST(MainThread, TheMainThreadIsSetOnceAndAnotherThreadCannotTakeItOver) {
    Harness h;  // the engine marks this thread
    bool workerIsMainBefore = true, workerIsMainAfter = true;
    std::thread worker([&] {
        workerIsMainBefore = MainThread::IsMainThread();
        MainThread::MarkCurrentThreadAsMain();
        workerIsMainAfter = MainThread::IsMainThread();
    });
    worker.join();
    EXPECT_FALSE(workerIsMainBefore);
    EXPECT_FALSE(workerIsMainAfter);
    EXPECT_TRUE(MainThread::IsMainThread());
    EXPECT_TRUE(h.Log().Contains("The main thread is already set: another thread cannot become the main thread"));
    MainThread::MarkCurrentThreadAsMain();  // again from the main thread: harmless
    EXPECT_TRUE(MainThread::IsMainThread());
}
