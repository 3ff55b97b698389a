#include "app/App.h"

#include "app/AppSetup.h"
#include "app/SceneList.h"
#include "app/Theme.h"
#include "engine/EngineServices.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/sdl/SdlWindow.h"

#include <iostream>

namespace halden {

int RunApp(const AppOptions& options) {
    if (!options.tourDir.empty()) {
        std::cerr << "halden: the screen tour is not part of this build yet\n";
        return 1;
    }
    std::string error;
    if (!SetUpPlatform(options, &error)) {
        std::cerr << "halden: " << error << "\n";
        return 1;
    }
    engine::SceneManager::SetSceneList(AppSceneList());
    auto window = engine::SdlWindow::Open({.title = "Halden", .width = options.width, .height = options.height}, &error);
    if (!window) {
        std::cerr << "halden: cannot open the window: " << error << "\n";
        return 1;
    }
    engine::Log("Window open (" + std::to_string(window->Width()) + "x" + std::to_string(window->Height()) + ", renderer " +
                window->RendererName() + ")");
    engine::Engine engine;
    engine::EngineServices services(engine, {.silentAudio = false});
    engine.LoadSceneNow(0);
    while (window->PollEvents() && !engine.QuitRequested()) {
        window->Clear(theme::background);
        engine.RunFrame();
        window->Present();
    }
    engine.Shutdown();
    return 0;
}

} // namespace halden
