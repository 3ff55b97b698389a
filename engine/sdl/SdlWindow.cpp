/*
 * Opens an SDL2 window with its renderer and turns SDL's event queue into a few flags and input
 * calls. Open hands out a fully built object or null. PollEvents and WaitEvents both feed
 * HandleEvent, which sets closed_, hadEvents_ and needsRepaint_ and passes events on to input_.
 * Present clears needsRepaint_, while closed_ stays set once the user quits.
 */
#include "engine/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowDef& def, std::string* error) {
    // Set before SDL_InitSubSystem, so the name is in place when the video backend starts.
    if (!def.appName.empty()) SDL_SetHint(SDL_HINT_APP_NAME, def.appName.c_str());
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (def.resizable) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* w = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def.width, def.height, flags);
    if (!w) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    Uint32 rflags = SDL_RENDERER_ACCELERATED | (def.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, rflags);
    // The software fallback is tried without the vsync flag.
    if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        if (error) *error = SDL_GetError();
        // No SdlWindow owns w yet, so it is destroyed by hand, after the error text has been
        // copied.
        SDL_DestroyWindow(w);
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    // The constructor is private, so std::make_unique cannot be used here.
    std::unique_ptr<SdlWindow> win(new SdlWindow());
    win->window_ = w;
    win->renderer_ = r;
    win->input_ = std::make_unique<SdlInput>(w, r);
    return win;
}

SdlWindow::~SdlWindow() {
    // input_ was given both raw pointers. As a member it would otherwise be destroyed after this
    // body, when the window and renderer are already gone.
    input_.reset();
    if (renderer_) SDL_DestroyRenderer(static_cast<SDL_Renderer*>(renderer_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
}

namespace {
Uint32 WakeEventType() {
    // Registered once on first use; the static's initialisation is thread-safe, which matters
    // because WakeUp may be the first caller.
    static const Uint32 type = SDL_RegisterEvents(1);
    return type;
}
} // namespace

void SdlWindow::HandleEvent(const SDL_Event& e) {
    hadEvents_ = true;
    if (e.type == SDL_QUIT) closed_ = true;
    if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: needsRepaint_ = true; break;
        default: break;
        }
    }
    // A wake event still counts for HadEvents, but it carries no input and stops here.
    if (e.type != WakeEventType() && input_) input_->HandleEvent(e);
}

bool SdlWindow::PollEvents() {
    hadEvents_ = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    return !closed_;
}

bool SdlWindow::WaitEvents(std::optional<double> timeoutSeconds) {
    hadEvents_ = false;
    SDL_Event e;
    int got = 0;
    // The timeout is rounded up to whole milliseconds, so 0.0165 s waits up to 17 ms and does not
    // end early. Zero or less becomes 1 ms.
    if (!timeoutSeconds) got = SDL_WaitEvent(&e);
    else got = SDL_WaitEventTimeout(&e, std::max(1, int(std::ceil(*timeoutSeconds * 1000.0))));
    if (got) {
        HandleEvent(e);
        while (SDL_PollEvent(&e)) HandleEvent(e);
    }
    return !closed_;
}

void SdlWindow::WakeUp() {
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
    SDL_Event e{};
    e.type = WakeEventType();
    SDL_PushEvent(&e);
}

void SdlWindow::Clear(Color c) {
    auto* r = static_cast<SDL_Renderer*>(renderer_);
    // Clamping keeps the cast within 0..255, and adding 0.5 rounds to nearest: 0.5 gives 128.
    auto byte = [](float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    SDL_SetRenderDrawColor(r, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    SDL_RenderClear(r);
}

std::string SdlWindow::Title() const {
    const char* title = SDL_GetWindowTitle(static_cast<SDL_Window*>(window_));
    return title ? title : "";
}

void SdlWindow::SetTitle(const std::string& title) { SDL_SetWindowTitle(static_cast<SDL_Window*>(window_), title.c_str()); }

void SdlWindow::Present() {
    SDL_RenderPresent(static_cast<SDL_Renderer*>(renderer_));
    needsRepaint_ = false;
}

// Measured in output pixels, which on a high-DPI display can exceed the size asked for in
// WindowDef.
int SdlWindow::Width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(static_cast<SDL_Renderer*>(renderer_), &w, &h);
    return w;
}

int SdlWindow::Height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(static_cast<SDL_Renderer*>(renderer_), &w, &h);
    return h;
}

std::string SdlWindow::RendererName() const {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(static_cast<SDL_Renderer*>(renderer_), &info);
    return info.name ? info.name : "";
}

} // namespace engine
