// The floor of the window's figures: a bare SDL2 program that opens the game's window at the
// same size with the same renderer, presents one cleared frame, says so on standard output as
// the game does with --report-first-frame, then idles in an event wait until closed.
#include <SDL.h>

#include <chrono>
#include <cstdio>

#include "bare_sdl.hpp"

int main(int /*argc*/, char** /*argv*/) {
  SDL_Renderer* renderer = bare::open_window("bare_window");
  if (renderer == nullptr) return 1;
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
  SDL_Window* window = SDL_RenderGetWindow(renderer);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
