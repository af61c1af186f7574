// What the bare SDL2 floor programs share: the game's window, opened at its size with its
// renderer, and nothing of the game's code, so that a floor measures SDL alone.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstdio>

namespace bare {

// The game's window size: about 85% of the display's usable height at 9:16, within its width.
inline SDL_Point initial_size() {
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

// SDL's video started and the game's window and renderer made; null, with the reason on
// standard error under the program's name, where one of them fails.
inline SDL_Renderer* open_window(const char* program) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "%s: %s\n", program, SDL_GetError());
    return nullptr;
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
  if (renderer == nullptr) std::fprintf(stderr, "%s: %s\n", program, SDL_GetError());
  return renderer;
}

}  // namespace bare
