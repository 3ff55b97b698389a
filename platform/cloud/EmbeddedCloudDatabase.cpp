/*
 * Runs database operations on one worker thread against a local tree and hands the results back
 * through futures. Each operation takes its fault plan on the calling thread, queues a job and
 * returns at once. The worker runs the job and gets back a function that delivers the answer,
 * which it keeps in a heap until the answer is due. Running and delivering are separate, so delays
 * can reorder answers but not the work itself. One mutex guards the queue, heap and stop flag,
 * another the fault settings.
 */
#include "platform/cloud/EmbeddedCloudDatabase.h"

#include "platform/cloud/CloudProtocol.h"

#include "platform/cloud/SqliteJsonTree.h"

#include <algorithm>

namespace platform {

namespace {

// std::function needs copyable captures, so the job and the function that delivers its answer
// share one promise through this pointer.
template <class T>
struct SharedPromise {
    std::shared_ptr<engine::Promise<T>> promise = std::make_shared<engine::Promise<T>>();
};

} // namespace

engine::Result<std::shared_ptr<EmbeddedCloudDatabase>> EmbeddedCloudDatabase::Open(
    const EmbeddedCloudDatabaseOptions& options) {
    auto tree = SqliteJsonTree::Open(options.file);
    if (!tree) return engine::Result<std::shared_ptr<EmbeddedCloudDatabase>>::Failure(tree.ErrorText());
    return std::shared_ptr<EmbeddedCloudDatabase>(new EmbeddedCloudDatabase(std::move(tree.Value())));
}

EmbeddedCloudDatabase::EmbeddedCloudDatabase(std::unique_ptr<SqliteJsonTree> tree) : tree_(std::move(tree)) {
    // Started in the constructor body, once the members the worker uses have been initialised.
    worker_ = std::thread([this] { RunWorker(); });
}

EmbeddedCloudDatabase::~EmbeddedCloudDatabase() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so the worker cannot miss it between its check and its wait. The join
        // then lasts until the queued jobs have run and their answers are delivered.
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void EmbeddedCloudDatabase::SetFaultInjection(FaultInjection faults) {
    std::lock_guard lock(faultsMutex_);
    faults_ = std::move(faults);
}

FaultInjection EmbeddedCloudDatabase::GetFaultInjection() const {
    std::lock_guard lock(faultsMutex_);
    return faults_;
}

uint64_t EmbeddedCloudDatabase::RowsRead() const { return tree_->RowsRead(); }

uint64_t EmbeddedCloudDatabase::ReadSteps() const { return tree_->ReadSteps(); }

EmbeddedCloudDatabase::Plan EmbeddedCloudDatabase::TakePlan(bool write) {
    // Taken when the operation starts, so "the next read" is the next one the app starts,
    // whatever order the worker then answers in.
    std::lock_guard lock(faultsMutex_);
    Plan plan;
    // exchange takes the failure and clears it in one step, so it hits one operation. A read
    // leaves a pending write failure alone, and the other way round.
    plan.failure = std::exchange(write ? faults_.failNextWrite : faults_.failNextRead, std::nullopt);
    // Reads and writes draw from the same list of delays. With {200 ms} queued and a latency of 50
    // ms, the first operation waits 200 and the next 50.
    if (!faults_.nextDelays.empty()) {
        plan.delay = faults_.nextDelays.front();
        faults_.nextDelays.pop_front();
    } else {
        plan.delay = faults_.latency;
    }
    return plan;
}

void EmbeddedCloudDatabase::Start(Work work, std::chrono::milliseconds delay) {
    {
        std::lock_guard lock(mutex_);
        // Due time counts from the start of the operation, not from the end of its work: with a
        // delay of 100 ms, a job that takes 30 is answered after about 100, not 130.
        jobs_.push_back({std::move(work), Clock::now() + delay});
    }
    wake_.notify_all();
}

engine::Future<DataSnapshot> EmbeddedCloudDatabase::Read(const DatabasePath& path, const QueryParams& params) {
    Plan plan = TakePlan(false);
    SharedPromise<DataSnapshot> shared;
    // Taken before Start, since the worker may run the job as soon as it is queued.
    auto future = shared.promise->GetFuture();
    Start(
        [this, path, params, failure = std::move(plan.failure), promise = shared.promise]() -> std::function<void()> {
            // An injected failure replaces the call to the tree, so the operation still passes
            // through the queue and the delay but touches no data.
            auto result = failure ? engine::Result<DataSnapshot>::Failure(*failure) : tree_->Read(path, params);
            // The result is moved out on delivery, so this function is good for one call.
            return [promise, result = std::move(result)]() mutable { promise->SetResult(std::move(result)); };
        },
        plan.delay);
    return future;
}

engine::Future<void> EmbeddedCloudDatabase::Write(const DatabasePath& path, nlohmann::json stored) {
    Plan plan = TakePlan(true);
    SharedPromise<void> shared;
    auto future = shared.promise->GetFuture();
    Start(
        [this, path, stored = std::move(stored), failure = std::move(plan.failure),
         promise = shared.promise]() -> std::function<void()> {
            auto result = failure ? engine::Result<void>::Failure(*failure) : tree_->Write(path, stored);
            return [promise, result = std::move(result)]() mutable { promise->SetResult(std::move(result)); };
        },
        plan.delay);
    return future;
}

engine::Future<void> EmbeddedCloudDatabase::Update(std::vector<std::pair<DatabasePath, nlohmann::json>> writes) {
    // The whole batch takes one plan, so an injected failure or delay applies to the update as a
    // unit.
    Plan plan = TakePlan(true);
    SharedPromise<void> shared;
    auto future = shared.promise->GetFuture();
    Start(
        [this, writes = std::move(writes), failure = std::move(plan.failure),
         promise = shared.promise]() -> std::function<void()> {
            auto result = failure ? engine::Result<void>::Failure(*failure) : tree_->Update(writes);
            return [promise, result = std::move(result)]() mutable { promise->SetResult(std::move(result)); };
        },
        plan.delay);
    return future;
}

engine::Future<double> EmbeddedCloudDatabase::Increment(const DatabasePath& path, float amount) {
    // Counts as a write for fault injection, even though it also reads; a pending read failure is
    // left for the next Read.
    Plan plan = TakePlan(true);
    SharedPromise<double> shared;
    auto future = shared.promise->GetFuture();
    Start(
        [this, path, amount, failure = std::move(plan.failure), promise = shared.promise]() -> std::function<void()> {
            auto result = [&]() -> engine::Result<double> {
                if (failure) return engine::Result<double>::Failure(*failure);
                auto current = tree_->Read(path, QueryParams{});
                if (!current) return engine::Result<double>::Failure(current.ErrorText());
                const nlohmann::json value = current.Value().Value();
                // A missing node reads as null and counts as 0, so raising it creates the number.
                // Text, bools and objects are refused before anything is written.
                if (!value.is_null() && (!value.is_number() || !CloudProtocol::CanRaise(value.get<double>())))
                    return engine::Result<double>::Failure("the node does not hold a number that can be raised");
                const double raised = CloudProtocol::RaiseNumber(value.is_number() ? value.get<double>() : 0.0, amount);
                if (auto w = tree_->Write(path, raised); !w) return engine::Result<double>::Failure(w.ErrorText());
                return raised;
            }();
            return [promise, result = std::move(result)]() mutable { promise->SetResult(std::move(result)); };
        },
        plan.delay);
    return future;
}

// The worker: runs jobs in the order they were started and delivers each answer when it is
// due. An answer that is due goes before the next job, so a slow job never holds back answers
// that are ready. When stopping, the remaining jobs run and every answer is delivered at once.
void EmbeddedCloudDatabase::RunWorker() {
    // The standard heap functions keep the greatest element in front, so the comparison is
    // reversed to put the earliest due there. Equal times fall back to the sequence number, which
    // keeps answers in job order.
    auto later = [](const Answer& a, const Answer& b) {
        return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
    };
    std::unique_lock lock(mutex_);
    for (;;) {
        // Worked out anew on each pass. While stopping, answers not yet due still wait until the
        // last job has run; after that they go out without regard to their due time.
        const bool flushing = stopping_ && jobs_.empty();
        if (!answers_.empty() && (flushing || answers_.front().due <= Clock::now())) {
            std::pop_heap(answers_.begin(), answers_.end(), later);
            Answer answer = std::move(answers_.back());
            answers_.pop_back();
            // Delivery runs without the lock, so Start on another thread is not held up and code
            // reached from the delivery may start operations itself.
            lock.unlock();
            answer.deliver();
            answer.deliver = nullptr; // release the promise and the result outside the lock
            lock.lock();
            continue;
        }
        if (!jobs_.empty()) {
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            std::function<void()> deliver = job.work();
            // Frees what the job captured, such as the value to write, before the lock is taken
            // again.
            job.work = nullptr;
            lock.lock();
            // The answer joins the heap even when already due; the next pass delivers it before
            // taking another job.
            answers_.push_back({job.due, nextSequence_++, std::move(deliver)});
            std::push_heap(answers_.begin(), answers_.end(), later);
            continue;
        }
        // Reached only with no job left and, when flushing, no answer left, so nothing is dropped
        // on exit.
        if (flushing) return;
        // A wake-up without cause is harmless, as the loop checks everything again. The timed wait
        // also ends early when Start adds a job, so pending answers do not hold up new work.
        if (answers_.empty()) wake_.wait(lock);
        else wake_.wait_until(lock, answers_.front().due);
    }
}

} // namespace platform
