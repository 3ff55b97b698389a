/*
 * Exercises coroutine tasks owned by a component: when they start, what resumes them and what ends
 * them. A task runs inside StartTask up to its first wait; after that it moves on only when the
 * harness steps frames, so each test alternates between starting or stopping something and
 * stepping. The coroutines append to a log or a counter, and the tests compare its exact content
 * to prove both order and absence. Owners can end tasks by hiding, by destruction or by explicit
 * stops, and results from another thread come back through a future.
 */
#include "Recorder.h"

#include "engine/core/Time.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <thread>

using namespace engine;
using engine::testing::Harness;
using enginetest::Journal;

namespace {

class Host : public Component {
public:
    std::vector<std::string> log;
};

// One loaded scene with a single task owner, already one frame old. The host pointer belongs to
// the scene, so it must not be used once a test has destroyed the object and stepped.
struct Fixture {
    Harness h;
    Host* host = nullptr;
    Fixture() {
        h.Load([&](Scene&) { host = Object::Create("Host")->AddComponent<Host>(); });
        h.Step();
    }
};

// Leaves one log entry while waiting and two when done, so the log size alone tells callers
// whether the wait is over.
Task Waits(Host* host, float seconds, bool realtime) {
    host->log.push_back("begin");
    if (realtime) co_await WaitForSecondsRealtime(seconds);
    else co_await WaitForSeconds(seconds);
    host->log.push_back("end");
}

} // namespace

TEST(Task, RunsSynchronouslyToItsFirstWaitAndAZeroWaitStillTakesAFrame) {
    Fixture f;
    f.host->StartTask(Waits(f.host, 0, false));
    EXPECT_EQ(f.host->log, (std::vector<std::string>{"begin"}));
    // The wait of 0 seconds is already due, yet "end" appears only in this step and not inside
    // StartTask.
    f.h.Step();
    EXPECT_EQ(f.host->log, (std::vector<std::string>{"begin", "end"}));
}

TEST(Task, ScaledWaitsFreezeAtTimeScaleZeroWhileRealtimeWaitsGoOn) {
    Fixture f;
    Host* scaled = f.host;
    Host* real = Object::Create("Real")->AddComponent<Host>();
    scaled->StartTask(Waits(scaled, 1.0f, false));
    real->StartTask(Waits(real, 1.0f, true));
    Time::SetTimeScale(0);
    f.h.RunFor(2.0f);
    EXPECT_EQ(scaled->log.size(), 1u) << "scaled wait frozen";
    EXPECT_EQ(real->log.size(), 2u) << "real-time wait finished";
    Time::SetTimeScale(1);
    // No scaled time passed during the two frozen seconds, so the full second is still owed: 0.9
    // is not enough, and the further 0.2 brings it to 1.1.
    f.h.RunFor(0.9f);
    EXPECT_EQ(scaled->log.size(), 1u);
    f.h.RunFor(0.2f);
    EXPECT_EQ(scaled->log.size(), 2u);
}

TEST(Task, HidingTheOwnerStopsItsTasksAndDestroysTheirFrames) {
    Fixture f;
    struct Guard {
        std::vector<std::string>* log;
        // Runs when the coroutine frame is destroyed, which makes the frame's release visible in
        // the log. It writes through a pointer into the host, so the host must still exist at that
        // moment.
        ~Guard() { log->push_back("frame gone"); }
    };
    auto task = [](Host* h) -> Task {
        Guard g{&h->log};
        co_await WaitForSeconds(1);
        h->log.push_back("resumed");
    };
    TaskHandle handle = f.host->StartTask(task(f.host));
    EXPECT_TRUE(handle.IsRunning());
    f.host->GetObject()->SetActive(false);
    // No frame has been stepped since SetActive(false): the task must be stopped, and its locals
    // destroyed, within that call.
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(f.host->log, (std::vector<std::string>{"frame gone"}));
    f.host->GetObject()->SetActive(true);
    f.h.RunFor(2);
    EXPECT_EQ(f.host->log.size(), 1u) << "a stopped task never resumes";
}

TEST(Task, TaskThatLivesUntilDestroyedSurvivesHidingButNotDestruction) {
    Fixture f;
    int ticks = 0;
    auto ticker = [](int* t) -> Task {
        for (;;) {
            ++*t;
            co_await NextFrame();
        }
    };
    TaskHandle handle = f.host->StartTask(ticker(&ticks), TaskLifetime::UntilDestroyed);
    f.host->GetObject()->SetActive(false);
    f.h.Step(3);
    // One tick inside StartTask plus one for each of the three frames, all while the owner is
    // hidden.
    EXPECT_EQ(ticks, 4);
    Object::Destroy(f.host->GetObject());
    f.h.Step(3);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(ticks, 5) << "it ran in the frame of the destroy, then never again";
}

TEST(Task, StopByHandleAndStopAllAndATaskStoppingItself) {
    Fixture f;
    // The tag is taken by value so that it lives in the coroutine frame. A reference to the
    // caller's temporary string would dangle after the first wait.
    auto forever = [](Host* h, std::string tag) -> Task {
        for (;;) {
            h->log.push_back(tag);
            co_await NextFrame();
        }
    };
    TaskHandle a = f.host->StartTask(forever(f.host, "a"));
    f.host->StartTask(forever(f.host, "b"));
    f.host->StopTask(a);
    f.h.Step();
    // Both tasks log once on starting. Only "b" is left for the frame that follows, which gives
    // the third entry.
    EXPECT_EQ(f.host->log, (std::vector<std::string>{"a", "b", "b"}));
    f.host->StopAllTasks();
    f.h.Step();
    EXPECT_EQ(f.host->log.size(), 3u);

    auto selfStopping = [](Host* h) -> Task {
        h->log.push_back("before");
        // A running coroutine cannot be torn down under its own feet, so the stop takes effect at
        // the next co_await: the second entry is still written, the third is not.
        h->StopAllTasks();
        h->log.push_back("after stop, still running to the next wait");
        co_await NextFrame();
        h->log.push_back("never");
    };
    f.host->log.clear();
    f.host->StartTask(selfStopping(f.host));
    f.h.Step(2);
    EXPECT_EQ(f.host->log, (std::vector<std::string>{"before", "after stop, still running to the next wait"}));
}

TEST(Task, AwaitingAChildTaskAndAHandleAndACondition) {
    Fixture f;
    auto child = [](Host* h) -> Task {
        h->log.push_back("child begin");
        co_await WaitForSeconds(0.5f);
        h->log.push_back("child end");
    };
    bool flag = false;
    // The captures live in the lambda object, not in the coroutine frame. This is sound because
    // the lambda and flag stay in scope until the last step of the test.
    auto parent = [&](Host* h) -> Task {
        co_await child(h);
        h->log.push_back("parent after child");
        co_await WaitUntil([&] { return flag; });
        h->log.push_back("parent after condition");
    };
    f.host->StartTask(parent(f.host));
    EXPECT_EQ(f.host->log, (std::vector<std::string>{"child begin"}));
    f.h.RunFor(0.6f);
    EXPECT_EQ(f.host->log.back(), "parent after child");
    // The condition is still false, so five more frames must leave the log unchanged; setting the
    // flag then lets the next single frame resume the parent.
    f.h.Step(5);
    EXPECT_EQ(f.host->log.back(), "parent after child");
    flag = true;
    f.h.Step();
    EXPECT_EQ(f.host->log.back(), "parent after condition");

    f.host->log.clear();
    TaskHandle other = f.host->StartTask(Waits(f.host, 0.2f, false));
    // Waits on a task that was started separately, unlike the child above, which the parent starts
    // by awaiting it. "end" must come before "other finished".
    auto waiter = [](Host* h, TaskHandle t) -> Task {
        co_await t;
        h->log.push_back("other finished");
    };
    f.host->StartTask(waiter(f.host, other));
    f.h.RunFor(0.3f);
    EXPECT_EQ(f.host->log, (std::vector<std::string>{"begin", "end", "other finished"}));
}

TEST(Task, AwaitedFutureFromAWorkerResumesOnTheMainThreadOrIsDroppedWithItsOwner) {
    Fixture f;
    const auto mainId = std::this_thread::get_id();
    std::thread::id resumedOn;
    std::string got;
    auto awaitIt = [&](Future<std::string> fut) -> Task {
        Result<std::string> r = co_await fut;
        resumedOn = std::this_thread::get_id();
        got = r.Ok() ? r.Value() : "error: " + r.ErrorText();
    };
    Promise<std::string> p;
    f.host->StartTask(awaitIt(p.GetFuture()));
    std::thread worker([p = std::move(p)]() mutable { p.SetValue("answer"); });
    // Joining first guarantees the value is set, and makes the next check meaningful: got is still
    // empty because the continuation waits for a step on the main thread instead of running on the
    // worker.
    worker.join();
    EXPECT_TRUE(got.empty());
    f.h.Step();
    EXPECT_EQ(got, "answer");
    EXPECT_EQ(resumedOn, mainId);

    Promise<std::string> failing;
    f.host->StartTask(awaitIt(failing.GetFuture()));
    // An error resumes the awaiting task just as a value does; it arrives as a Result that is not
    // Ok, so the coroutine has to check before it reads the value.
    failing.SetError("refused");
    f.h.Step();
    EXPECT_EQ(got, "error: refused");

    got.clear();
    Promise<std::string> late;
    f.host->StartTask(awaitIt(late.GetFuture()));
    Object::Destroy(f.host->GetObject());
    // This step carries out the destruction before the promise is fulfilled. Setting the value
    // afterwards must neither resume the coroutine nor touch got.
    f.h.Step();
    late.SetValue("too late");
    f.h.Step();
    EXPECT_TRUE(got.empty()) << "the continuation of a destroyed owner is dropped";
}

TEST(Task, WaitForFixedUpdateAndEndOfFrameResumeInTheirPhases) {
    Journal journal;
    Harness h;
    enginetest::Recorder* rec = nullptr;
    h.Load([&](Scene&) { rec = Object::Create("R")->AddComponent<enginetest::Recorder>(&journal); });
    h.Step(1, 0.01f);
    // Drops what the recorder logged while loading and in its first frame, so the final comparison
    // holds the entries of one frame only.
    journal.clear();
    auto t = [](Journal* j) -> Task {
        co_await WaitForFixedUpdate();
        j->push_back("after fixed");
        co_await WaitForEndOfFrame();
        j->push_back("end of frame");
    };
    rec->StartTask(t(&journal));
    h.Step(1, 0.02f);
    // Both waits end within the same frame: the first right after the fixed update and before
    // Update, the second after LateUpdate.
    EXPECT_EQ(journal, (Journal{"R.FixedUpdate", "after fixed", "R.Update", "R.LateUpdate", "end of frame"}));
}
