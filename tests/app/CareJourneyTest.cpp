// The care practices through the app's real scenes with real taps and drags: from the menu's
// activities a tool dragged onto the plant, a sad moment written and put into a drawer, a badge
// dragged onto the family figure.

#include "tests/journey/Journey.h"

#include "engine/ui/Slider.h"
#include "games/plant/PlantController.h"
#include "games/plant/PlantVisualEffects.h"
#include "platform/content/Content.h"

namespace journey {
namespace {

// Adds nothing to Device; the name groups these tests in the test report.
class CareJourney : public Device {};

TEST_F(CareJourney, FromTheMenusActivitiesTheCompostDraggedOntoThePlantFillsItsBar) {
    SignUpEarlier("Camila");
    StartApp();
    ASSERT_NO_FATAL_FAILURE(EnterTheMenu());
    ASSERT_NO_FATAL_FAILURE(OpenActivity("Plant"));
    ASSERT_TRUE(WaitForScene(halden::scenes::Plant));
    // The controller can still be null on the first polls, so the null check has to stay ahead of
    // the dereference. Waiting for a filled-in need text as well means the plant is already asking
    // for something when the label is read and the drag starts.
    ASSERT_TRUE(StepUntil([] {
        auto* p = halden::PlantController::Instance();
        return p && !p->GetComponent<halden::PlantVisualEffects>()->textNeeds->text.empty();
    }));
    // The expected words come from the content table, so rewording them does not break the test. A
    // different first need would, because the drag below brings compost.
    EXPECT_EQ(TextOf("Canvas/Need/Text"), platform::Content::Text("plant.needs.Compost"));
    ASSERT_TRUE(Do("drag Canvas/Tools/Row/Slot Compost/Home/Compost to Canvas/Room/Plant 0.6")["ok"].get<bool>());
    EXPECT_TRUE(WaitUntilShown("Canvas/Room/Correct"));
    // The value is polled until it equals 1 exactly, so a bar that came to rest below or above 1
    // would time out here.
    EXPECT_TRUE(StepUntil([] { return halden::PlantController::Instance()->percentagePlant == 1; }));
    Do("key escape");
    EXPECT_TRUE(WaitForScene(halden::scenes::Menu));
}

TEST_F(CareJourney, ASadMomentWrittenBecomesACardThatGoesIntoADrawer) {
    StartApp(halden::scenes::Sadness);
    ASSERT_TRUE(WaitUntilShown("Canvas/Form/Moment"));
    app->Step(30);
    ASSERT_NO_FATAL_FAILURE(Type("Canvas/Form/Moment", "Me fue mal en el parcial de física"));
    Tap("Canvas/Form/Add");
    Object* list = Object::FindByName("Canvas/ListArea/Cards/Viewport/Content");
    ASSERT_NE(list, nullptr);
    // Fatal on purpose: GetChild(0) on the next line needs the card to exist.
    ASSERT_EQ(list->ChildCount(), 1);
    Object* card = list->GetChild(0);
    EXPECT_EQ(card->GetComponentInChildren<engine::Text>()->text, "Me fue mal en el parcial de física");
    ASSERT_TRUE(Do("drag Canvas/ListArea/Cards/Viewport/Content/" + card->name + " to Canvas/Drawers/Drawer past 0.6")["ok"].get<bool>());
    // The pointer taken from the list is used again after the drop, so the scene has to move that
    // same object under the drawer. Destroying the card and building a new one there would leave
    // this pointer dangling.
    EXPECT_TRUE(StepUntil([&] { return card->Parent() && card->Parent()->name == "Drawer past"; }));
    EXPECT_EQ(TextOf("Canvas/Form/Moment/Text"), "");
}

TEST_F(CareJourney, ABadgeDraggedOntoTheFamilyFigureAppearsBesideIt) {
    StartApp(halden::scenes::Family);
    ASSERT_TRUE(WaitUntilShown("Canvas/Pieces/Dress"));
    app->Step(30);
    Tap("Canvas/Pieces/Dress");
    ASSERT_TRUE(WaitUntilShown("Canvas/Dress/Icons/Badges/Qualy patient"));
    app->Step(10);
    ASSERT_TRUE(Do("drag Canvas/Dress/Icons/Badges/Qualy patient to Canvas/Dress/Area/Target 0.6")["ok"].get<bool>());
    EXPECT_TRUE(WaitUntilShown("Canvas/Dress/Area/Qualy 1"));
    Do("key escape");
    EXPECT_TRUE(WaitUntilShown("Canvas/Pieces/Dress")) << "the back key closes the activity first";
    EXPECT_EQ(SceneName(), halden::scenes::Family);
}

} // namespace
} // namespace journey
