// Result routing: a result panel named before a scene switch opens with its parent panels in the
// scene that holds it, and they become the panel history.

#include "assessment/LastParent.h"
#include "assessment/ParentEnabler.h"
#include "assessment/Result.h"
#include "assessment/ResultGetter.h"
#include "assessment/ResultSetter.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/Harness.h"
#include "shell/CurrentPanelTracker.h"

#include <gtest/gtest.h>

using namespace halden;
using engine::Object;

namespace {

// "Results": Canvas (LastParent) / Tests / Section / "Panel Result", all hidden but the canvas.
void BuildResults(engine::Scene&) {
    Object* canvas = Object::CreateUI("Canvas");
    canvas->AddComponent<CurrentPanelTracker>();
    canvas->AddComponent<LastParent>();
    Object* tests = Object::CreateUI("Tests", canvas);
    Object* section = Object::CreateUI("Section", tests);
    Object* panel = Object::CreateUI("Panel Result", section);
    Object* other = Object::CreateUI("Other", canvas);
    auto* a = other->AddComponent<ParentEnabler>();
    auto* b = panel->AddComponent<ParentEnabler>();
    tests->SetActive(false);
    section->SetActive(false);
    panel->SetActive(false);
    canvas->AddComponent<ResultGetter>()->enableablePanels = {a, b};
}

void BuildQuiz(engine::Scene&) {
    Object* o = Object::CreateUI("Quiz");
    o->AddComponent<ResultSetter>()->panelResultsData = {{"Panel Result", "Results"}, {"Nowhere", "Results"}};
}

class Routing : public ::testing::Test {
protected:
    void SetUp() override { Result::ResetPanelName(); }
    void TearDown() override { Result::ResetPanelName(); }
    engine::testing::Harness h{{{"Quiz", &BuildQuiz}, {"Results", &BuildResults}}, 0};
};

} // namespace

TEST_F(Routing, ANewSetterHoldsTheDefaultEntry) {
    ResultSetter s;
    ASSERT_EQ(s.panelResultsData.size(), 1u);
    EXPECT_EQ(s.panelResultsData[0].panelName, "Inicio Welcome Image (3)");
}

TEST_F(Routing, TheNamedPanelOpensWithItsParentsAsTheHistory) {
    h.Step();
    ResultSetter::Instance()->SetPanelName(0);
    // Without a loader in the quiz scene nothing is loaded; the results scene is opened here.
    EXPECT_EQ(Result::PanelName(), "Panel Result");
    h.GetEngine().LoadSceneNow(1);
    h.Step(2);
    ASSERT_TRUE(Object::FindByName("Canvas/Tests/Section/Panel Result")) << "shown with its parents";
    auto* tracker = CurrentPanelTracker::Instance();
    ASSERT_EQ(tracker->browsingPanels->size(), 3u);
    EXPECT_EQ((*tracker->browsingPanels)[0].Get()->name, "Tests") << "outermost first";
    EXPECT_EQ((*tracker->browsingPanels)[2].Get()->name, "Panel Result");
    EXPECT_EQ(Result::PanelName(), "") << "emptied once opened";
}

TEST_F(Routing, ANameTheSceneDoesNotListStaysSetAndGivesNoHistory) {
    h.Step();
    ResultSetter::Instance()->SetPanelName(1);
    h.GetEngine().LoadSceneNow(1);
    h.Step(2);
    EXPECT_EQ(Result::PanelName(), "Nowhere");
    EXPECT_TRUE(CurrentPanelTracker::Instance()->browsingPanels->empty());
    EXPECT_FALSE(Object::FindByName("Canvas/Tests"));
}
