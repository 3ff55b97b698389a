#include "engine/sdl/SdlWindow.h"

#include <SDL.h>

namespace engine {

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowDef& def, std::string* error) {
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
    if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        if (error) *error = SDL_GetError();
        SDL_DestroyWindow(w);
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    std::unique_ptr<SdlWindow> win(new SdlWindow());
    win->window_ = w;
    win->renderer_ = r;
    win->input_ = std::make_unique<SdlInput>(w, r);
    return win;
}

SdlWindow::~SdlWindow() {
    input_.reset();
    if (renderer_) SDL_DestroyRenderer(static_cast<SDL_Renderer*>(renderer_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
}

bool SdlWindow::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) closed_ = true;
        if (input_) input_->HandleEvent(e);
    }
    return !closed_;
}

void SdlWindow::Clear(Color c) {
    auto* r = static_cast<SDL_Renderer*>(renderer_);
    auto byte = [](float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    SDL_SetRenderDrawColor(r, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    SDL_RenderClear(r);
}

std::string SdlWindow::Title() const {
    const char* title = SDL_GetWindowTitle(static_cast<SDL_Window*>(window_));
    return title ? title : "";
}

void SdlWindow::SetTitle(const std::string& title) { SDL_SetWindowTitle(static_cast<SDL_Window*>(window_), title.c_str()); }

void SdlWindow::Present() { SDL_RenderPresent(static_cast<SDL_Renderer*>(renderer_)); }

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
