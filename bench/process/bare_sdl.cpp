// The bare SDL2 program the app's start-up and idle cost are measured against: it opens a window
// of the app's size with the same renderer flags, draws one cleared frame and exits; with
// --idle SECONDS it shows that frame and then waits for events for that long, as a resting program does.
#include <SDL.h>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    int width = 540, height = 960;
    double idle = 0;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
            if (SDL_sscanf(argv[++i], "%dx%d", &width, &height) != 2) return 2;
        } else if (strcmp(argv[i], "--idle") == 0 && i + 1 < argc) {
            idle = atof(argv[++i]);
        }
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    if (!w) return 1;
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    if (!r) return 1;
    SDL_SetRenderDrawColor(r, 240, 236, 230, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    if (idle > 0) {
        Uint32 end = SDL_GetTicks() + (Uint32)(idle * 1000);
        SDL_Event e;
        while (!SDL_TICKS_PASSED(SDL_GetTicks(), end))
            if (SDL_WaitEventTimeout(&e, (int)(end - SDL_GetTicks())) && e.type == SDL_QUIT) break;
    }
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}
