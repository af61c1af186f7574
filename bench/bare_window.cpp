// The floor of the window's figures: a bare SDL2 program that opens the game's window at the
// same size with the same renderer, presents one cleared frame, says so on standard output as
// the game does with --report-first-frame, then idles in an event wait until closed.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

// The game's window size: about 85% of the display's usable height at 9:16.
SDL_Point initial_size() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) return {540, 960};
  int h = static_cast<int>(usable.h * 0.85);
  int w = h * 9 / 16;
  if (w > usable.w) {
    w = static_cast<int>(usable.w * 0.85);
    h = w * 16 / 9;
  }
  return {std::max(w, 180), std::max(h, 320)};
}

}  // namespace

int main(int /*argc*/, char** /*argv*/) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  const SDL_Point size = initial_size();
  SDL_Window* window =
      SDL_CreateWindow("Pictolex", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer =
      window == nullptr
          ? nullptr
          : SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer == nullptr) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetRenderDrawColor(renderer, 0x2B, 0x2D, 0x5C, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  std::printf("first_frame_ns %lld\n",
              static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                         std::chrono::steady_clock::now().time_since_epoch())
                                         .count()));
  std::fflush(stdout);
  SDL_Event e;
  while (SDL_WaitEvent(&e) != 0) {
    if (e.type == SDL_QUIT) break;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) {
      SDL_RenderClear(renderer);
      SDL_RenderPresent(renderer);
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
