/*
 * Starts the app and runs its frame loop until the window closes or the engine is asked to quit.
 * The platform is set up first, because the window's title depends on the stored disguise setting;
 * then window, renderer, engine and services are built in that order and the first scene is
 * loaded. Each pass runs a frame, presents it if it changed, then polls or waits for events. A
 * failed start returns a nonzero code.
 */
#include "app/App.h"

#include "accounts/IncognitoHandler.h"
#include "app/AppSetup.h"
#include "app/SceneList.h"
#include "app/Theme.h"
#include "app/Tour.h"
#include "engine/EngineServices.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdl/SdlMixer.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "shell/ScenePicker.h"

#include <chrono>
#include <fstream>
#include <iostream>

namespace halden {

std::unique_ptr<engine::SdlWindow> OpenAppWindow(const AppOptions& options, std::string* error) {
    const bool disguised = ScenePicker::IncognitoStored();
    engine::Screen::SetTitle(IncognitoHandler::WindowTitle(disguised));
    // appName stays empty unless the app opens disguised; then it repeats the title, so both names
    // agree.
    return engine::SdlWindow::Open({.title = engine::Screen::title(),
                                    .appName = disguised ? engine::Screen::title() : std::string(),
                                    .width = options.width,
                                    .height = options.height},
                                   error);
}

int RunApp(const AppOptions& options) {
    if (!options.tourDir.empty()) return Tour::Run(options);
    std::string error;
    if (int code = SetUpPlatform(options, &error); code != 0) {
        std::cerr << "halden: " << error << "\n";
        return code;
    }
    engine::SceneManager::SetSceneList(AppSceneList(options.dev ? DemoScenes::Include : DemoScenes::Exclude));
    auto window = OpenAppWindow(options, &error);
    if (!window) {
        std::cerr << "halden: cannot open the window: " << error << "\n";
        return 1;
    }
    engine::Log("Window open (" + std::to_string(window->Width()) + "x" + std::to_string(window->Height()) + ", renderer " +
                window->RendererName() + ")");
    // Declared after the window and before the engine: it goes after the engine and before the
    // window's SDL renderer.
    engine::SdlRenderer renderer(window->NativeRenderer());
    engine::Engine engine;
    engine::EngineServices services(engine, {.silentAudio = false});
    engine::RenderSystem::Get()->SetTarget(&renderer);
    engine::RenderSystem::Get()->clearColor = theme::background;
    engine::Screen::SetSize(window->Width(), window->Height());
    // No scene name means index 0; an unknown name gives a negative index and ends the start with
    // code 2.
    int first = options.scene.empty() ? 0 : engine::SceneManager::IndexOf(options.scene);
    if (first < 0) {
        std::cerr << "halden: there is no scene named " << options.scene << "\n";
        return 2;
    }
    engine.LoadSceneNow(first);
    // A still screen costs nothing: a frame that looks like the last one is not presented, and
    // when nothing is due the loop waits for the next event (or the next due time) instead.
    engine::RenderSystem* render = engine::RenderSystem::Get();
    render->skipUnchangedFrames = true;
    // Work coming from another thread has to end WaitEvents, or it would sit there until the next
    // event or due time.
    engine::MainThread::SetWakeUp([] { engine::SdlWindow::WakeUp(); });
    std::ofstream frameLog;
    if (!options.frameLog.empty()) frameLog.open(options.frameLog, std::ios::app);
    bool open = window->PollEvents();
    bool firstShown = false;
    while (open && !engine.QuitRequested()) {
        engine::Screen::SetSize(window->Width(), window->Height());
        // The window can need painting although the scene has not changed; without this, such a
        // frame would be skipped as unchanged.
        if (window->NeedsRepaint()) render->Invalidate();
        engine.RunFrame();
        if (engine::Screen::title() != window->Title()) window->SetTitle(engine::Screen::title());
        if (render->FrameChanged()) {
            window->Present();
            // These are steady-clock seconds, not the time of day: only the differences between
            // lines mean anything.
            if (frameLog.is_open())
                frameLog << std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count() << "\n" << std::flush;
            if (options.exitAfterFirstFrame) break;
            // What the first frame did not need loads now, off the main thread.
            if (!firstShown) engine::SdlMixer::LoadLibraryInBackground();
            firstShown = true;
        }
        std::optional<double> due = engine.SecondsUntilDue();
        // After a changed frame, or with work already due, the loop only polls. Otherwise it
        // waits: a due of 0.5 waits at most half a second, and an empty one waits for an event.
        if (render->FrameChanged() || (due && *due <= 0)) {
            open = window->PollEvents();
            continue;
        }
        open = window->WaitEvents(due);
        engine.ResumeAfterWait();
    }
    // The wake-up is cleared and the engine shut down while the window and renderer still exist;
    // they are destroyed at the return.
    engine::MainThread::SetWakeUp(nullptr);
    engine.Shutdown();
    return 0;
}

} // namespace halden
