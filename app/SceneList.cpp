#include "app/SceneList.h"

#include "app/scenes/ClockScene.h"
#include "app/scenes/DemoScene.h"
#include "app/scenes/MenuScene.h"
#include "app/scenes/MotionDemoScene.h"
#include "app/scenes/PaintDemoScene.h"
#include "app/scenes/PhysicsDemoScene.h"
#include "app/scenes/PinScene.h"
#include "app/scenes/SceneNames.h"
#include "app/scenes/StartScene.h"

namespace halden {

std::vector<engine::SceneDefinition> AppSceneList() {
    return {
        {scenes::Start, &BuildStartScene},
        {scenes::Menu, &BuildMenuScene},
        {scenes::Clock, &BuildClockScene},
        {scenes::CreatePin, &BuildPinScene},
        // Demonstrations of the engine (not reachable from the menu; shown by the tour).
        {"Demo", &BuildDemoScene},
        {"Demo Fisica", &BuildPhysicsDemoScene},
        {"Demo Movimiento", &BuildMotionDemoScene},
        {"Demo Pintura", &BuildPaintDemoScene},
    };
}

} // namespace halden
