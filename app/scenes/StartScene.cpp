#include "app/scenes/StartScene.h"

#include "engine/core/Object.h"

namespace halden {

void BuildStartScene(engine::Scene&) { engine::Object::Create("Main Camera")->tag = "MainCamera"; }

} // namespace halden
