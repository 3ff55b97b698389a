/*
 * Pairs scene names with the functions that build them. The vector's order carries meaning: the
 * tour loads scenes by position and puts that number in the picture's file name. The list is made
 * afresh on each call, so a caller may change its copy without affecting another's.
 */
#include "app/SceneList.h"

#include "app/demos/DemoScene.h"
#include "app/demos/MotionDemoScene.h"
#include "app/demos/PaintDemoScene.h"
#include "app/demos/PhysicsDemoScene.h"
#include "app/scenes/AvatarScene.h"
#include "app/scenes/ClockScene.h"
#include "app/scenes/CalendarScene.h"
#include "app/scenes/ContactsScene.h"
#include "app/scenes/DiaryScene.h"
#include "app/scenes/ExhaustionScene.h"
#include "app/scenes/MeetScene.h"
#include "app/scenes/BurnoutScene.h"
#include "app/scenes/MenuScene.h"
#include "app/scenes/MoodEntryScene.h"
#include "app/scenes/MoodWeekScene.h"
#include "app/scenes/PaintingScene.h"
#include "app/scenes/PinScene.h"
#include "app/scenes/QuestionnaireScene.h"
#include "app/scenes/RunnerScene.h"
#include "app/scenes/RestaurantScene.h"
#include "app/scenes/RouletteScene.h"
#include "app/scenes/SceneNames.h"
#include "app/scenes/StartScene.h"
#include "app/scenes/TipsScene.h"
#include "app/scenes/UmbrellaScene.h"
#include "app/scenes/WorryScene.h"

namespace halden {

std::vector<engine::SceneDefinition> AppSceneList(DemoScenes demos) {
    // Start has to stay first, because scene 0 opens at start-up. An entry inserted further down
    // shifts the index of those after it, and with it the names of their tour pictures.
    std::vector<engine::SceneDefinition> list = {
        {scenes::Start, &BuildStartScene},
        {scenes::Menu, &BuildMenuScene},
        {scenes::Clock, &BuildClockScene},
        {scenes::CreatePin, &BuildPinScene},
        {scenes::Diary, &BuildDiaryScene},
        {scenes::Contacts, &BuildContactsScene},
        {scenes::MoodEntry, &BuildMoodEntryScene},
        {scenes::MoodWeek, &BuildMoodWeekScene},
        {scenes::Calendar, &BuildCalendarScene},
        {scenes::Tips, &BuildTipsScene},
        {scenes::Questionnaire, &BuildQuestionnaireScene},
        {scenes::Burnout, &BuildBurnoutScene},
        {scenes::Worry, &BuildWorryScene},
        {scenes::Meet, &BuildMeetScene},
        {scenes::Exhaustion, &BuildExhaustionScene},
        {scenes::Painting, &BuildPaintingScene},
        {scenes::Umbrella, &BuildUmbrellaScene},
        {scenes::Runner, &BuildRunnerScene},
        {scenes::Restaurant, &BuildRestaurantScene},
        {scenes::Roulette, &BuildRouletteScene},
        {scenes::Avatar, &BuildAvatarScene},
    };
    // Appended after the app's 21 scenes, so the demos take indices 21 to 24 and the app's own
    // indices are the same in both modes.
    if (demos == DemoScenes::Include) {
        // Demonstrations of the engine: not reachable from the menu, opened with --scene.
        list.push_back({"Demo", &BuildDemoScene});
        // The tour compares whole names, so this one is asked for with its space, quoted in a
        // shell.
        list.push_back({"Demo Fisica", &BuildPhysicsDemoScene});
        list.push_back({"Demo Movimiento", &BuildMotionDemoScene});
        list.push_back({"Demo Pintura", &BuildPaintDemoScene});
    }
    return list;
}

} // namespace halden
