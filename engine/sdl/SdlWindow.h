#pragma once
// The app's window through SDL2. This folder is the only place that includes SDL's headers.
//
// The window is portrait (540×960 by default), resizable, with a vsync'd renderer (software when
// no accelerated one is available). Each frame the app polls events (Escape, closing the window),
// then the engine draws, then Present() shows the frame. While nothing changes the app rests in
// WaitEvents until the next event or the next due time; WakeUp() (any thread) ends a rest.

#include "engine/core/Math.h"
#include "engine/sdl/SdlInput.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {

struct WindowDef {
    std::string title = "Halden";
    // The program's name for the desktop (the X11 window class, the sound server's client name);
    // empty: the executable's.
    std::string appName;
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool vsync = true;
};

class SdlWindow {
public:
    static std::unique_ptr<SdlWindow> Open(const WindowDef& def, std::string* error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Handles pending window events (input goes to the engine's Input); false once the user
    // closed the window.
    bool PollEvents();
    // Waits for the next event (at most `timeoutSeconds`; nullopt: no limit), then handles it
    // and every other pending one as PollEvents does.
    bool WaitEvents(std::optional<double> timeoutSeconds);
    // Whether the last PollEvents or WaitEvents handled any event.
    bool HadEvents() const { return hadEvents_; }
    // Whether the window's picture was lost or changed size since the last Present (exposed,
    // resized, restored): the next frame must be presented even if the scene looks the same.
    bool NeedsRepaint() const { return needsRepaint_; }
    // Ends a WaitEvents from any thread (posted main-thread work).
    static void WakeUp();
    void Clear(Color color);
    void Present();
    int Width() const;
    int Height() const;
    std::string RendererName() const;
    // The title bar's (and task bar's) text.
    std::string Title() const;
    void SetTitle(const std::string& title);

    // The raw SDL objects for the engine's SDL backends (rendering, input).
    void* NativeWindow() const { return window_; }
    void* NativeRenderer() const { return renderer_; }

private:
    SdlWindow() = default;
    void HandleEvent(const union SDL_Event& e);
    void* window_ = nullptr;
    void* renderer_ = nullptr;
    bool closed_ = false;
    bool hadEvents_ = false;
    bool needsRepaint_ = true;
    std::unique_ptr<SdlInput> input_;  // pointer, keys and text of this window
};

} // namespace engine
