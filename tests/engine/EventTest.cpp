/*
 * Checks Event: the order in which listeners run, removal during a call, the lifetime of targets
 * and connections, and what happens to listeners when an object is copied. Listeners added inside
 * Load count as authored, meaning they belong to the scene, while those added later are runtime
 * ones. Emitter carries an event on a component so that it can be copied with its object, and
 * Target records the values it receives.
 */
#include "engine/core/Event.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

using namespace engine;
using engine::testing::Harness;

namespace {
class Target : public Component {
public:
    Target() = default;
    Target(const Target&) = default;
    void Hit(int v) { hits.push_back(v); }
    // Keeps each received value in order, so a test can tell a missing call from a repeated one.
    std::vector<int> hits;
};
class Emitter : public Component {
public:
    Emitter() = default;
    Emitter(const Emitter&) = default;
    Event<int> onValue;
};
} // namespace

TEST(Event, AuthoredListenersRunBeforeRuntimeOnesAndAreCountedApart) {
    Harness h;
    Emitter* e = nullptr;
    std::vector<std::string> order;
    h.Load([&](Scene&) {
        e = Object::Create("E")->AddComponent<Emitter>();
        e->onValue.AddListener([&](int) { order.push_back("authored 1"); });
    });
    e->onValue.AddListener([&](int) { order.push_back("runtime 1"); });
    e->onValue.AddListener([&](int) { order.push_back("runtime 1"); });  // duplicates allowed
    EXPECT_EQ(e->onValue.PersistentListenerCount(), 1);
    EXPECT_EQ(e->onValue.ListenerCount(), 3);
    e->onValue.Invoke(0);
    EXPECT_EQ(order, (std::vector<std::string>{"authored 1", "runtime 1", "runtime 1"}));
    // Despite its name, this drops only the two runtime listeners. The authored one remains, hence
    // a count of 1.
    e->onValue.RemoveAllListeners();
    EXPECT_EQ(e->onValue.ListenerCount(), 1) << "the scene's wiring stays";
}

TEST(Event, RemovingDuringInvokeIsSafeAndSkipsTheRemoved) {
    Harness h;
    h.Load([](Scene&) {});
    Event<> ev;
    std::vector<int> ran;
    // Captured by reference and filled in below, once the later listener exists. It must be set
    // before the first Invoke.
    ListenerId second;
    ev.AddListener([&] {
        ran.push_back(1);
        ev.RemoveListener(second);
    });
    second = ev.AddListener([&] { ran.push_back(2); });
    ListenerId self;
    self = ev.AddListener([&] {
        ran.push_back(3);
        ev.RemoveListener(self);
    });
    ev.Invoke();
    ev.Invoke();
    // In the first call, listener 1 removes 2 before its turn and 3 removes itself after running,
    // giving 1, 3. The second call finds only 1 left, and its repeated removal of 2 has no effect.
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 1}));
}

TEST(Event, ListenerOfADestroyedTargetIsSkippedAndScopedConnectionsDisconnect) {
    Harness h;
    Target* t = nullptr;
    h.Load([&](Scene&) { t = Object::Create("T")->AddComponent<Target>(); });
    Event<int> ev;
    ev.AddListener(t, &Target::Hit);
    ev.Invoke(1);
    EXPECT_EQ(t->hits, std::vector<int>{1});
    Object::Destroy(t->GetObject());
    // Destruction takes effect during this frame, after which t dangles and must not be read
    // again.
    h.Step();
    ev.Invoke(2);  // must not touch the freed target

    int count = 0;
    {
        ScopedConnection c = ev.Connect([&](int) { ++count; });
        ev.Invoke(3);
    }
    ev.Invoke(4);
    // Only the value 3 arrived while the connection was in scope. Leaving the block disconnected
    // it, so 4 was not counted.
    EXPECT_EQ(count, 1);
    ScopedConnection outlives;
    {
        Event<int> shortLived;
        outlives = shortLived.Connect([](int) {});
    }
    outlives.Disconnect();  // the event died first: harmless
    EXPECT_FALSE(outlives.IsConnected());
}

TEST(Event, InstantiatedCopyKeepsAuthoredWiringRedirectedIntoTheCopy) {
    Harness h;
    Object* templ = nullptr;
    Target* outside = nullptr;
    h.Load([&](Scene&) {
        outside = Object::Create("Outside")->AddComponent<Target>();
        templ = Object::Create("Card");
        auto* e = templ->AddComponent<Emitter>();
        auto* inner = Object::Create("Inner", templ)->AddComponent<Target>();
        e->onValue.AddListener(inner, &Target::Hit);
        e->onValue.AddListener(outside, &Target::Hit);
    });
    Object* copy = Object::Instantiate(templ);
    copy->GetComponent<Emitter>()->onValue.AddListener([](int) {});
    copy->GetComponent<Emitter>()->onValue.Invoke(7);
    // The copy's wiring points at its own Inner, not the template's, so the template's target
    // stays empty.
    EXPECT_EQ(copy->Find("Inner")->GetComponent<Target>()->hits, std::vector<int>{7});
    EXPECT_TRUE(templ->Find("Inner")->GetComponent<Target>()->hits.empty());
    EXPECT_EQ(outside->hits, std::vector<int>{7}) << "targets outside the template are kept";
    // The two authored listeners came along with the copy. The one added to the copy after loading
    // is a runtime listener and is not counted.
    EXPECT_EQ(copy->GetComponent<Emitter>()->onValue.PersistentListenerCount(), 2);
}
