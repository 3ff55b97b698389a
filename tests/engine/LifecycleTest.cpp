/*
 * Checks when and in what order the engine calls component hooks. Recorder components append lines
 * such as "A.Awake" to a journal, and each test compares that journal, or counts taken from it,
 * with literal values. The table cases share one runner that strips the per-frame lines; the
 * separate tests after the table look at those lines to check phases, fixed steps and changes of
 * the tree. Journals are declared before the harness, so they are destroyed after it and a hook
 * that runs while the harness goes away still has somewhere to write.
 */
#include "Recorder.h"

#include "engine/core/Time.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

using namespace engine;
using enginetest::Journal;
using enginetest::Recorder;
using engine::testing::Harness;

namespace {

// Returns a copy of the journal without the lines of the named hooks, keeping the order of the
// rest. Marker lines such as "-- built" pass through, because they do not end in a dot and a hook
// name.
Journal Without(const Journal& j, std::initializer_list<const char*> hooks) {
    Journal out;
    for (auto& line : j) {
        bool skip = false;
        // The dot keeps one hook from swallowing another: "A.FixedUpdate" ends with "Update" but
        // not with ".Update", so leaving out "Update" alone still keeps the FixedUpdate lines.
        for (auto* h : hooks) skip |= line.ends_with(std::string(".") + h);
        if (!skip) out.push_back(line);
    }
    return out;
}

// One journal entry per line, for failure messages where the order has to be read from top to
// bottom.
std::string Show(const Journal& j) {
    std::string s;
    for (auto& l : j) s += l + "\n";
    return s;
}

} // namespace

// Each case builds a small scene, runs an action and compares the journal of lifecycle calls
// (without per-frame Update/FixedUpdate/LateUpdate lines).
struct LifecycleCase {
    // Becomes part of the GoogleTest test name through the generator at the end of the table, so
    // it must be unique and hold only letters, digits and underscores.
    const char* name;
    // Builds the scene and drives the frames itself. It gets a fresh harness and an empty journal,
    // and may clear the journal to drop setup calls that the case is not about.
    std::function<void(Harness&, Journal&)> run;
    // Compared after filtering, so an Update, FixedUpdate or LateUpdate line listed here could
    // never match.
    Journal expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LifecycleCase. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const LifecycleCase& c, std::ostream* os) { *os << c.name; }

// The parameterised cases register under "Cases/Lifecycle", so the plain TEST(Lifecycle, ...)
// tests further down form a suite of their own and do not use this fixture.
class Lifecycle : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(Lifecycle, CallsHooksInTheDocumentedOrder) {
    const auto& c = GetParam();
    Journal journal;
    Harness h;
    c.run(h, journal);
    // The number of per-frame lines depends on how many frames a case steps through, so they are
    // dropped and a case can add steps without changing its expected list.
    Journal got = Without(journal, {"Update", "FixedUpdate", "LateUpdate"});
    EXPECT_EQ(got, c.expected) << "got:\n" << Show(got);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Lifecycle,
    ::testing::Values(
        LifecycleCase{"LoadedSceneAwakensEverythingBeforeAnyStart",
                      [](Harness& h, Journal& j) {
                          // Hooks run after the whole builder has returned, not as components are
                          // added. Awake and OnEnable then come as a pair for each component in
                          // tree order, while the Starts wait for the first Step.
                          h.Load([&](Scene&) {
                              auto* a = Object::Create("A");
                              a->AddComponent<Recorder>(&j);
                              auto* b = Object::Create("B", a);
                              b->AddComponent<Recorder>(&j);
                              auto* c = Object::Create("C");
                              c->AddComponent<Recorder>(&j);
                          });
                          j.push_back("-- built");
                          h.Step();
                      },
                      {"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "C.Awake", "C.OnEnable", "-- built", "A.Start",
                       "B.Start", "C.Start"}},
        LifecycleCase{"ExecutionOrderComesBeforeTreeOrder",
                      [](Harness& h, Journal& j) {
                          h.Load([&](Scene&) {
                              Object::Create("Plain")->AddComponent<Recorder>(&j);
                              // The second argument is the execution order, and lower values go
                              // first. Manager is created after Plain, yet -100 puts it ahead for
                              // Awake and OnEnable, and again for Start.
                              Object::Create("Manager")->AddComponent<Recorder>(&j, -100);
                          });
                          h.Step();
                      },
                      {"Manager.Awake", "Manager.OnEnable", "Plain.Awake", "Plain.OnEnable", "Manager.Start", "Plain.Start"}},
        LifecycleCase{"ObjectBuiltHiddenWakesWhenFirstShownAndStartsNextStartsPhase",
                      [](Harness& h, Journal& j) {
                          Object* hidden = nullptr;
                          h.Load([&](Scene&) {
                              hidden = Object::Create("H");
                              hidden->AddComponent<Recorder>(&j);
                              // The recorder was added while the object was still active, yet no
                              // Awake appears before "-- show". This works because waking waits
                              // until the builder has returned, and by then the object is hidden.
                              hidden->SetActive(false);
                          });
                          h.Step();
                          j.push_back("-- show");
                          // Waking happens inside this call, which the two markers around it
                          // prove: Awake and OnEnable fall between them. Start does not, and comes
                          // with the next Step.
                          hidden->SetActive(true);
                          j.push_back("-- shown");
                          h.Step();
                      },
                      {"-- show", "H.Awake", "H.OnEnable", "-- shown", "H.Start"}},
        LifecycleCase{"HidingAParentDisablesChildrenAndShowingAgainEnablesWithoutNewAwakeOrStart",
                      [](Harness& h, Journal& j) {
                          Object* p = nullptr;
                          h.Load([&](Scene&) {
                              p = Object::Create("P");
                              p->AddComponent<Recorder>(&j);
                              Object::Create("K", p)->AddComponent<Recorder>(&j);
                          });
                          h.Step();
                          // Drops the first Awake, OnEnable and Start lines, so a repeated Awake
                          // or Start after the parent is shown again would stand out as an extra
                          // entry.
                          j.clear();
                          // One call on the parent reaches the whole subtree, parent before child,
                          // both when hiding and when showing.
                          p->SetActive(false);
                          p->SetActive(true);
                          // Gives a wrongly repeated Start the chance to appear; without this
                          // frame the case could not tell.
                          h.Step();
                      },
                      {"P.OnDisable", "K.OnDisable", "P.OnEnable", "K.OnEnable"}},
        LifecycleCase{"ChildHiddenByItsOwnFlagStaysHiddenWhenTheParentIsShown",
                      [](Harness& h, Journal& j) {
                          Object* p = nullptr;
                          h.Load([&](Scene&) {
                              p = Object::Create("P");
                              auto* k = Object::Create("K", p);
                              k->AddComponent<Recorder>(&j);
                              // K has its own flag off as well as a hidden parent. Showing P
                              // clears just one of the two reasons, so K never wakes and the
                              // journal stays empty.
                              k->SetActive(false);
                              p->SetActive(false);
                          });
                          p->SetActive(true);
                          h.Step();
                      },
                      {}},
        LifecycleCase{"ShowingInsideOnEnableIsSynchronousAndNested",
                      [](Harness& h, Journal& j) {
                          h.Load([&](Scene&) {
                              auto* other = Object::Create("O");
                              other->AddComponent<Recorder>(&j);
                              other->SetActive(false);
                              auto* a = Object::Create("A");
                              auto* r = a->AddComponent<Recorder>(&j);
                              // The pointer is captured by value because the hook runs after the
                              // builder has returned, when its local variables are gone. The call
                              // wakes O before it returns, so O's lines follow A.OnEnable
                              // directly.
                              r->onEnable = [other](Recorder&) { other->SetActive(true); };
                          });
                          h.Step();
                      },
                      {"A.Awake", "A.OnEnable", "O.Awake", "O.OnEnable", "O.Start", "A.Start"}},  // Starts in tree order
        LifecycleCase{"HidingItselfInsideOnEnableRunsOnDisableAndNoStart",
                      [](Harness& h, Journal& j) {
                          h.Load([&](Scene&) {
                              auto* a = Object::Create("A");
                              auto* r = a->AddComponent<Recorder>(&j);
                              // Hiding from within the hook takes effect at once: OnDisable
                              // follows OnEnable, and the Start that was due is dropped.
                              r->onEnable = [](Recorder& self) { self.GetObject()->SetActive(false); };
                          });
                          // Two frames, so that a Start which was merely delayed would still be
                          // caught.
                          h.Step(2);
                      },
                      {"A.Awake", "A.OnEnable", "A.OnDisable"}},
        LifecycleCase{"DisabledComponentGetsAwakeButNoEnableOrStartUntilEnabled",
                      [](Harness& h, Journal& j) {
                          Recorder* r = nullptr;
                          h.Load([&](Scene&) {
                              r = Object::Create("A")->AddComponent<Recorder>(&j);
                              // A disabled component on an active object still gets Awake, since
                              // that depends on the object being active. OnEnable and Start wait
                              // until the component itself is enabled.
                              r->SetEnabled(false);
                          });
                          h.Step();
                          j.push_back("-- enable");
                          r->SetEnabled(true);
                          h.Step();
                          // OnDisable is expected although no frame follows, so disabling a
                          // component calls the hook straight away, just as enabling does.
                          r->SetEnabled(false);
                      },
                      {"A.Awake", "-- enable", "A.OnEnable", "A.Start", "A.OnDisable"}},
        LifecycleCase{"DestroyHappensAtTheEndOfTheFrameDisableThenDestroy",
                      [](Harness& h, Journal& j) {
                          Object* p = nullptr;
                          h.Load([&](Scene&) {
                              p = Object::Create("P");
                              p->AddComponent<Recorder>(&j);
                              Object::Create("K", p)->AddComponent<Recorder>(&j);
                          });
                          h.Step();
                          j.clear();
                          // This call merely asks for the destruction. The marker pushed next
                          // comes ahead of every hook, so the object is still whole when the call
                          // returns.
                          Object::Destroy(p);
                          j.push_back("-- asked");
                          // The subtree is taken down in two passes: P and K are both disabled
                          // before either gets OnDestroy, so an OnDestroy hook does not meet a
                          // child that is still enabled.
                          h.Step();
                      },
                      {"-- asked", "P.OnDisable", "K.OnDisable", "P.OnDestroy", "K.OnDestroy"}},
        LifecycleCase{"NeverShownObjectIsDestroyedWithoutCallbacks",
                      [](Harness& h, Journal& j) {
                          Object* a = nullptr;
                          h.Load([&](Scene&) {
                              a = Object::Create("A");
                              a->AddComponent<Recorder>(&j);
                              a->SetActive(false);
                          });
                          // OnDestroy is paired with Awake: a component that never woke has
                          // nothing to undo, so the object goes without any call.
                          Object::Destroy(a);
                          h.Step();
                      },
                      {}},
        LifecycleCase{"SceneSwitchDisablesEverythingThenDestroysThenBuildsTheNewScene",
                      [](Harness& h, Journal& j) {
                          SceneManager::SetSceneList({
                              {"One",
                               [&](Scene&) {
                                   Object::Create("A")->AddComponent<Recorder>(&j);
                                   Object::Create("B")->AddComponent<Recorder>(&j);
                               }},
                              {"Two", [&](Scene&) { Object::Create("N")->AddComponent<Recorder>(&j); }},
                          });
                          // Loads by position in the list, here "One", and does so at once rather
                          // than at a frame boundary, so the Step after it already runs that
                          // scene.
                          h.GetEngine().LoadSceneNow(0);
                          h.Step();
                          j.clear();
                          // The switch is only requested here. "One" is still the active scene
                          // when the marker reads its name, and the change takes place within the
                          // next Step.
                          SceneManager::LoadScene("Two");
                          j.push_back("-- asked in " + SceneManager::ActiveSceneName());
                          // The old scene goes and N wakes inside this frame, but after its Starts
                          // phase has passed. That is why N.Start appears only after the second
                          // Step.
                          h.Step();
                          j.push_back("-- now in " + SceneManager::ActiveSceneName());
                          h.Step();
                      },
                      {"-- asked in One", "A.OnDisable", "B.OnDisable", "A.OnDestroy", "B.OnDestroy", "N.Awake", "N.OnEnable",
                       "-- now in Two", "N.Start"}},
        LifecycleCase{"ObjectCreatedDuringASceneSwitchIsDisabledAndDestroyedToo",
                      [](Harness& h, Journal& j) {
                          SceneManager::SetSceneList({
                              {"One",
                               [&](Scene&) {
                                   auto* a = Object::Create("A")->AddComponent<Recorder>(&j);
                                   // Late is born while its scene is being taken down. Outside a
                                   // builder it wakes at once, and since it belongs to the old
                                   // scene a further round has to disable and destroy it before N
                                   // is built.
                                   a->onDisable = [&](Recorder&) { Object::Create("Late")->AddComponent<Recorder>(&j); };
                               }},
                              {"Two", [&](Scene&) { Object::Create("N")->AddComponent<Recorder>(&j); }},
                          });
                          h.GetEngine().LoadSceneNow(0);
                          h.Step();
                          j.clear();
                          SceneManager::LoadScene("Two");
                          h.Step();
                      },
                      {"A.OnDisable", "Late.Awake", "Late.OnEnable", "A.OnDestroy", "Late.OnDisable", "Late.OnDestroy", "N.Awake",
                       "N.OnEnable"}},
        LifecycleCase{"ObjectsCreatedDuringShutdownAreDisabledAndDestroyedToo",
                      [](Harness& h, Journal& j) {
                          h.Load([&](Scene&) {
                              auto* a = Object::Create("A")->AddComponent<Recorder>(&j);
                              a->onDisable = [&](Recorder&) { Object::Create("Late")->AddComponent<Recorder>(&j); };
                              auto* k = Object::Create("K")->AddComponent<Recorder>(&j);
                              // Keeps K out of the active scene, so A and Late are fully gone
                              // before K is disabled. Shutdown therefore has to return to the
                              // active scene afterwards, for Later.
                              Object::DontDestroyOnLoad(k->GetObject());
                              // Created while the kept objects go: it joins the dying active scene.
                              k->onDisable = [&](Recorder&) { Object::Create("Later")->AddComponent<Recorder>(&j); };
                          });
                          h.Step();
                          j.clear();
                          // Called explicitly so that the shutdown hooks are in the journal before
                          // the runner compares it; the harness itself is destroyed only after the
                          // comparison.
                          h.GetEngine().Shutdown();
                      },
                      {"A.OnDisable", "Late.Awake", "Late.OnEnable", "A.OnDestroy", "Late.OnDisable", "Late.OnDestroy", "K.OnDisable",
                       "Later.Awake", "Later.OnEnable", "K.OnDestroy", "Later.OnDisable", "Later.OnDestroy"}},
        LifecycleCase{"ShowingASubtreeWakesItInExecutionOrderLikeALoadedScene",
                      [](Harness& h, Journal& j) {
                          Object* p = nullptr;
                          h.Load([&](Scene&) {
                              p = Object::Create("P");
                              p->AddComponent<Recorder>(&j);
                              Object::Create("K", p)->AddComponent<Recorder>(&j);
                              Object::Create("Manager", p)->AddComponent<Recorder>(&j, -100);
                              p->SetActive(false);
                          });
                          // The tree order is P, K, Manager, but the whole subtree is gathered and
                          // sorted by execution order first, so the child Manager (-100) wakes
                          // before its own parent. No frame is stepped, hence no Start lines.
                          p->SetActive(true);
                      },
                      {"Manager.Awake", "Manager.OnEnable", "P.Awake", "P.OnEnable", "K.Awake", "K.OnEnable"}},
        LifecycleCase{"AnInstantiatedCopyWakesInExecutionOrderLikeALoadedScene",
                      [](Harness& h, Journal& j) {
                          Object* templ = nullptr;
                          h.Load([&](Scene&) {
                              templ = Object::Create("T");
                              templ->AddComponent<Recorder>(&j);
                              Object::Create("Manager", templ)->AddComponent<Recorder>(&j, -100);
                          });
                          j.clear();
                          // Only the root of the copy gets the "(Clone)" suffix; its child is
                          // still called Manager. The copied recorders write to the same journal,
                          // and the copy wakes within this call.
                          Object::Instantiate(templ);
                      },
                      {"Manager.Awake", "Manager.OnEnable", "T(Clone).Awake", "T(Clone).OnEnable"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(Lifecycle, PerFramePhasesRunInTableOrder) {
    Journal j;
    Harness h;
    h.Load([&](Scene&) { Object::Create("A")->AddComponent<Recorder>(&j); });
    j.clear();
    // A frame of 0.02 s is exactly one fixed step, so FixedUpdate shows up once, between Start and
    // Update.
    h.Step(1, 0.02f);
    EXPECT_EQ(j, (Journal{"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST(Lifecycle, FixedUpdateCatchesUpOnLongFramesAndStopsAtTimeScaleZero) {
    Journal j;
    Harness h;
    h.Load([&](Scene&) { Object::Create("A")->AddComponent<Recorder>(&j); });
    auto fixedCount = [&] { return std::count(j.begin(), j.end(), "A.FixedUpdate"); };

    // At 0.02 s per fixed step, a frame of 0.1 s holds five of them, and all five run within this
    // single frame.
    h.Step(1, 0.1f);
    EXPECT_EQ(fixedCount(), 5);
    j.clear();
    h.Step(1, 0.01f);
    EXPECT_EQ(fixedCount(), 0) << "half a step is carried to the next frame";
    // The journal is not cleared since the previous frame, so this count covers both: 0.01 s
    // carried over plus 0.01 s now make one full step of 0.02 s.
    h.Step(1, 0.01f);
    EXPECT_EQ(fixedCount(), 1);

    j.clear();
    Time::SetTimeScale(0);
    // At normal speed these ten frames would add up to 0.5 s, or 25 fixed steps. With scaled time
    // standing still none is due, while Update still runs once per frame.
    h.Step(10, 0.05f);
    EXPECT_EQ(fixedCount(), 0);
    EXPECT_EQ(std::count(j.begin(), j.end(), "A.Update"), 10) << "Update goes on while paused";
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.05f);
}

TEST(Lifecycle, ComponentShownDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
    Journal j;
    Harness h;
    Object* late = nullptr;
    h.Load([&](Scene&) {
        late = Object::Create("L");
        late->AddComponent<Recorder>(&j);
        late->SetActive(false);
        auto* r = Object::Create("A")->AddComponent<Recorder>(&j);
        // Keeps A's own per-frame lines out of the journal, so the Update and LateUpdate entries
        // in the expected list can only be L's.
        r->recordUpdates = false;
        r->onUpdate = [&](Recorder&) { late->SetActive(true); };
    });
    // In the first frame A's Update shows L, which wakes at once but gets neither Update nor
    // LateUpdate yet. The second frame starts L and then updates it.
    h.Step();
    h.Step();
    Journal got = Without(j, {"FixedUpdate"});
    EXPECT_EQ(got, (Journal{"A.Awake", "A.OnEnable", "A.Start", "L.Awake", "L.OnEnable", "L.Start", "L.Update", "L.LateUpdate"}))
        << Show(got);
}

TEST(Lifecycle, ObjectsKeptAcrossLoadsSurviveASceneSwitch) {
    Journal j;
    Harness h;
    SceneManager::SetSceneList({{"One", [&](Scene&) {
                                     auto* keep = Object::Create("Keep");
                                     keep->AddComponent<Recorder>(&j);
                                     // Must be called before the switch, since it takes the object
                                     // out of what the switch destroys. The missing OnDisable
                                     // below shows that the object is passed over rather than
                                     // disabled and enabled again.
                                     Object::DontDestroyOnLoad(keep);
                                 }},
                                {"Two", [](Scene&) {}}});
    h.GetEngine().LoadSceneNow(0);
    h.Step();
    SceneManager::LoadScene(1);
    h.Step();
    EXPECT_NE(Object::FindByName("Keep"), nullptr);
    EXPECT_EQ(std::count(j.begin(), j.end(), "Keep.OnDisable"), 0);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Two");
}

TEST(Lifecycle, EveryChangeOfTheTreeReachesTheNextFrameAndTheLookUps) {
    // P (child C) and Q, each with a recorder; a change between frames, then the next whole
    // frame's Updates and the look-up of every recorder right after the change.
    struct Objects {
        Object *p, *c, *q;
    };
    struct Case {
        const char* what;
        std::function<void(Objects&, Journal&)> change;
        // Names in the order in which Updates ran and in which the look-up returned them. The two
        // differ for a disabled component, which is still found but no longer updated.
        Journal updates, found;
    };
    // New roots go to the end of the order, as a child made a root and a copied P show. The copy's
    // child keeps the plain name C, which is why C is listed twice there.
    const Case cases[] = {
        {"nothing", [](Objects&, Journal&) {}, {"P", "C", "Q"}, {"P", "C", "Q"}},
        {"a root moved first", [](Objects& o, Journal&) { o.q->SetSiblingIndex(0); }, {"Q", "P", "C"}, {"Q", "P", "C"}},
        {"a child hidden", [](Objects& o, Journal&) { o.c->SetActive(false); }, {"P", "Q"}, {"P", "Q"}},
        {"a parent hidden", [](Objects& o, Journal&) { o.p->SetActive(false); }, {"Q"}, {"Q"}},
        {"a component disabled", [](Objects& o, Journal&) { o.c->GetComponent<Recorder>()->SetEnabled(false); }, {"P", "Q"}, {"P", "C", "Q"}},
        {"a component destroyed", [](Objects& o, Journal&) { Object::Destroy(o.c->GetComponent<Recorder>()); }, {"P", "Q"}, {"P", "Q"}},
        {"an object destroyed", [](Objects& o, Journal&) { Object::Destroy(o.p); }, {"Q"}, {"Q"}},
        {"a child made a root", [](Objects& o, Journal&) { o.c->SetParent(nullptr); }, {"P", "Q", "C"}, {"P", "Q", "C"}},
        {"a child moved under another root", [](Objects& o, Journal&) { o.c->SetParent(o.q); }, {"P", "Q", "C"}, {"P", "Q", "C"}},
        {"a copy made", [](Objects& o, Journal&) { Object::Instantiate(o.p); }, {"P", "C", "Q", "P(Clone)", "C"}, {"P", "C", "Q", "P(Clone)", "C"}},
        {"a component added", [](Objects& o, Journal& j) { Object::Create("N", o.q)->AddComponent<Recorder>(&j); }, {"P", "C", "Q", "N"}, {"P", "C", "Q", "N"}},
    };
    for (const Case& c : cases) {
        Journal j;
        Harness h;
        Objects o{};
        h.Load([&](Scene&) {
            o.p = Object::Create("P");
            o.p->AddComponent<Recorder>(&j);
            o.c = Object::Create("C", o.p);
            o.c->AddComponent<Recorder>(&j);
            o.q = Object::Create("Q");
            o.q->AddComponent<Recorder>(&j);
        });
        // Whole frames run before the change, so an update order kept from them would be out of
        // date afterwards and the case would notice.
        h.Step(2);
        c.change(o, j);
        Journal found;
        // Looked up before another frame runs, so an object or component whose destruction has
        // just been requested must already be missing from the result.
        for (Recorder* r : FindObjectsOfType<Recorder>()) found.push_back(r->Name());
        EXPECT_EQ(found, c.found) << c.what << ": found\n" << Show(found);
        h.Step();  // destroys happen at the end of this frame, new components start in it
        j.clear();
        h.Step();
        Journal updates;
        // The suffix is seven characters long, so "P(Clone).Update" is cut to "P(Clone)".
        // FixedUpdate and LateUpdate lines do not end in ".Update" and are skipped.
        for (const std::string& line : j)
            if (line.ends_with(".Update")) updates.push_back(line.substr(0, line.size() - 7));
        EXPECT_EQ(updates, c.updates) << c.what << ": updates\n" << Show(updates);
    }
}
