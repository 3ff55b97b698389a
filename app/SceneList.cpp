#include "app/SceneList.h"

#include "app/scenes/MotionDemoScene.h"
#include "app/scenes/PhysicsDemoScene.h"
#include "app/scenes/StartScene.h"

namespace halden {

std::vector<engine::SceneDefinition> AppSceneList() {
    return {
        {"00 Start", &BuildStartScene},
        {"Demo Fisica", &BuildPhysicsDemoScene},
        {"Demo Movimiento", &BuildMotionDemoScene},
    };
}

} // namespace halden
