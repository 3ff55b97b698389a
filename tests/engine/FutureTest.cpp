#include "engine/core/Future.h"

#include <gtest/gtest.h>

#include <thread>

using namespace engine;

TEST(Future, ContinuationRunsOnTheMainThreadAtTheNextDrain) {
    MainThread::Clear();
    MainThread::MarkCurrentThreadAsMain();
    Promise<int> promise;
    Future<int> future = promise.GetFuture();
    std::thread::id ranOn;
    int got = 0;
    future.Then([&](const Result<int>& r) {
        ranOn = std::this_thread::get_id();
        got = r.Value();
    });
    std::thread worker([p = std::move(promise)]() mutable { p.SetValue(42); });
    worker.join();
    EXPECT_EQ(got, 0) << "a continuation never runs inside SetValue";
    EXPECT_EQ(MainThread::Drain(), 1u);
    EXPECT_EQ(got, 42);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(Future, ThenOnAReadyFutureStillWaitsForTheNextDrainAndErrorsCarryTheirText) {
    MainThread::Clear();
    auto future = Future<int>::FromResult(Result<int>::Failure("refused"));
    std::string error;
    future.Then([&](const Result<int>& r) { error = r.ErrorText(); });
    EXPECT_TRUE(error.empty());
    MainThread::Drain();
    EXPECT_EQ(error, "refused");
}

TEST(Future, AnAbandonedPromiseFailsItsFuture) {
    MainThread::Clear();
    Future<void> future;
    { Promise<void> p; future = p.GetFuture(); }
    ASSERT_TRUE(future.IsReady());
    EXPECT_EQ(future.Peek()->ErrorText(), "abandoned");
}

TEST(MainThread, ClearingWorkThatHoldsAPromiseDoesNotDeadlock) {
    MainThread::Clear();
    auto promise = std::make_shared<Promise<int>>();
    std::string error;
    promise->GetFuture().Then([&](const Result<int>& r) { error = r.ErrorText(); });
    // The queued work owns the last reference to the promise: dropping it fails the future,
    // which posts the continuation while the queue is being cleared.
    MainThread::Post([p = std::move(promise)] {});
    MainThread::Clear();
    EXPECT_EQ(MainThread::PendingCount(), 0u);
    EXPECT_TRUE(error.empty()) << "cleared work never runs";
}
