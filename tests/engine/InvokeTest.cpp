/*
 * Checks delayed, repeated and immediate calls of methods by name, using a component that records
 * the calls it gets. Running the harness for a set time makes the number of calls predictable.
 */
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

using namespace engine;
using engine::testing::Harness;

namespace {
class Animated : public Component {
public:
    // Invoke and SendMessage look methods up by these strings, so a name not registered, such as
    // "Missing", cannot be called and is logged.
    Animated() {
        AddMessage("ActiveAnimation", &Animated::ActiveAnimation);
        AddMessage("ActiveAnimationWith", &Animated::ActiveAnimationWith);
    }
    Animated(const Animated&) = default;
    void ActiveAnimation() {
        // -1 stands for the call without an argument, in the same list as the numbers passed to
        // the other method.
        calls.push_back(-1);
        ++*total;
    }
    void ActiveAnimationWith(int n) { calls.push_back(n); }
    std::vector<int> calls;
    // Counts every call, readable after the component is gone.
    std::shared_ptr<int> total = std::make_shared<int>(0);
};
} // namespace

TEST(Invoke, FiresAfterItsDelayOnScaledTimeAndSurvivesHiding) {
    Harness h;
    Animated* a = nullptr;
    h.Load([&](Scene&) { a = Object::Create("A")->AddComponent<Animated>(); });
    a->Invoke("ActiveAnimation", 1.0f);
    EXPECT_TRUE(a->IsInvoking("ActiveAnimation"));
    a->GetObject()->SetActive(false);
    // 0.95 s falls short of the delay of 1; the second at time scale 0 adds nothing, and the last
    // 0.1 s brings the total to 1.05.
    h.RunFor(0.95f);
    EXPECT_TRUE(a->calls.empty());
    Time::SetTimeScale(0);
    h.RunFor(1.0f);
    EXPECT_TRUE(a->calls.empty()) << "paused time holds delayed calls";
    Time::SetTimeScale(1);
    h.RunFor(0.1f);
    EXPECT_EQ(a->calls, std::vector<int>{-1});
    EXPECT_FALSE(a->IsInvoking());
}

TEST(Invoke, RepeatsAndCancelsByNameAndEndsWithItsComponent) {
    Harness h;
    Animated* a = nullptr;
    h.Load([&](Scene&) { a = Object::Create("A")->AddComponent<Animated>(); });
    a->InvokeRepeating("ActiveAnimation", 0.5f, 0.5f);
    a->Invoke("ActiveAnimation", 10.0f);
    // The repeating call comes at 0.5, 1.0 and 1.5 s, so three times. The call due at 10 s has the
    // same name and is cancelled with it.
    h.RunFor(1.6f);
    EXPECT_EQ(a->calls.size(), 3u);
    a->CancelInvoke("ActiveAnimation");
    EXPECT_FALSE(a->IsInvoking());
    h.RunFor(1.0f);
    EXPECT_EQ(a->calls.size(), 3u);

    // Copied before the destroy because a may not be read afterwards; three calls so far plus one
    // make 4.
    auto total = a->total;
    a->Invoke("ActiveAnimation", 0.0f);
    a->Invoke("ActiveAnimation", 0.5f);
    Object::Destroy(a->GetObject());
    h.Step();  // the first call was due this frame: it runs before the end-of-frame destroy
    EXPECT_EQ(*total, 4);
    h.RunFor(1.0f);
    EXPECT_EQ(*total, 4) << "delayed calls end with their component";
}

TEST(Invoke, UnknownNameIsLoggedAndSendMessageNeedsNoReceiver) {
    Harness h;
    Animated* a = nullptr;
    Object* plain = nullptr;
    h.Load([&](Scene&) {
        a = Object::Create("A")->AddComponent<Animated>();
        plain = Object::Create("Plain");
    });
    a->Invoke("Missing", 0);
    h.Step();
    EXPECT_TRUE(h.Log().Contains("Trying to Invoke method: A.Missing couldn't be called."));

    a->GetObject()->SendMessage("ActiveAnimationWith", 2);
    a->GetObject()->SendMessage("ActiveAnimation");
    plain->SendMessage("ActiveAnimation");
    // No step comes before this check: SendMessage makes its calls at once, in order.
    EXPECT_EQ(a->calls, (std::vector<int>{2, -1}));
}
