#pragma once
// The cloud JSON database kept on this device, in one SQLite file of the data folder
// (SqliteJsonTree.h). Used as the app's cloud until a remote backend is configured, and by the
// tests.
//
// Operations run one after another on a worker thread, in the order they were started; each
// answers through its Future, whose continuations run on the main thread. Answers can be held
// back (FaultInjection::latency, nextDelays), so they may arrive in another order than the
// operations started, as with a real network.

#include "platform/cloud/CloudDatabase.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace platform {

class SqliteJsonTree;

// Test hooks: failures and delays for the operations started from now on.
struct FaultInjection {
    // The next read (or write: set, raw set, update, remove) fails with this message and
    // changes nothing. Consumed by that operation.
    std::optional<std::string> failNextRead{};
    std::optional<std::string> failNextWrite{};
    // Every answer waits at least this long after its operation started.
    std::chrono::milliseconds latency{0};
    // The next operations wait these delays instead, one each, in the order they start.
    std::deque<std::chrono::milliseconds> nextDelays{};
};

struct EmbeddedCloudDatabaseOptions {
    // The SQLite file; its folder is created when missing.
    std::filesystem::path file{};
};

class EmbeddedCloudDatabase final : public CloudDatabase {
public:
    // Fails when no database file can be had at that place; a damaged file is set aside and
    // an empty tree started (logged once).
    static engine::Result<std::shared_ptr<EmbeddedCloudDatabase>> Open(const EmbeddedCloudDatabaseOptions& options);

    // Finishes the operations already started and delivers their answers.
    ~EmbeddedCloudDatabase() override;

    engine::Future<DataSnapshot> Read(const DatabasePath& path, const QueryParams& params) override;
    engine::Future<void> Write(const DatabasePath& path, nlohmann::json stored) override;
    engine::Future<void> Update(std::vector<std::pair<DatabasePath, nlohmann::json>> writes) override;
    // Read and write on the worker, one after the other: nothing else runs between them.
    engine::Future<double> Increment(const DatabasePath& path, float amount) override;

    // Replaces the fault settings (any thread).
    void SetFaultInjection(FaultInjection faults);
    // What is left of them (consumed failures and delays are gone).
    FaultInjection GetFaultInjection() const;

    // What reads have cost so far: rows fetched from the file, and SQLite engine steps.
    uint64_t RowsRead() const;
    uint64_t ReadSteps() const;

private:
    using Clock = std::chrono::steady_clock;
    // Runs on the worker; returns what delivers the answer.
    using Work = std::function<std::function<void()>()>;

    struct Job {
        Work work;
        Clock::time_point due;
    };
    struct Answer {
        Clock::time_point due;
        uint64_t sequence;
        std::function<void()> deliver;
    };
    struct Plan {
        std::optional<std::string> failure;
        std::chrono::milliseconds delay{0};
    };

    explicit EmbeddedCloudDatabase(std::unique_ptr<SqliteJsonTree> tree);
    Plan TakePlan(bool write);
    void Start(Work work, std::chrono::milliseconds delay);
    void RunWorker();

    std::unique_ptr<SqliteJsonTree> tree_; // used on the worker only

    mutable std::mutex faultsMutex_;
    FaultInjection faults_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::vector<Answer> answers_; // a heap: the earliest due first
    uint64_t nextSequence_ = 0;
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace platform
