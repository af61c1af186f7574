// The floor of the window's drawing figures: a bare SDL2 program that opens the game's window
// at the same size with the same renderer and, at 60 frames a second, draws four pictures
// where the puzzle screen has them and a veil over the whole canvas, as a frame of the
// level-complete panel's fade shows. Prints the CPU per frame (every thread of the process)
// and its peak resident memory, for the figures' floors:
//   frame_cpu_ms N
//   peak_rss_kb N
// Arguments: the four picture files, then the seconds to run (3 if not given).
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "bare_sdl.hpp"
#include "figure.hpp"

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: bare_frames PICTURE PICTURE PICTURE PICTURE [SECONDS]\n");
    return 2;
  }
  const double seconds = argc > 5 ? std::atof(argv[5]) : 3.0;
  SDL_Renderer* renderer = bare::open_window("bare_frames");
  if (renderer == nullptr) return 1;
  std::array<SDL_Texture*, 4> pictures{};
  for (int i = 0; i < 4; ++i) {
    pictures[i] = IMG_LoadTexture(renderer, argv[1 + i]);
    if (pictures[i] == nullptr) {
      std::fprintf(stderr, "bare_frames: %s: %s\n", argv[1 + i], IMG_GetError());
      return 1;
    }
  }
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  const float scale = std::min(static_cast<float>(w) / 720, static_cast<float>(h) / 1280);
  const float side = 322 * scale, gap = 20 * scale;
  const float x0 = 28 * scale, y0 = 136 * scale;

  const double c0 = bench::cpu_seconds(), w0 = bench::wall_seconds();
  long frames = 0;
  for (double next = w0; bench::wall_seconds() - w0 < seconds; ++frames) {
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0x2B, 0x2D, 0x5C, 255);
    SDL_RenderClear(renderer);
    for (int i = 0; i < 4; ++i) {
      const SDL_FRect dst{x0 + static_cast<float>(i % 2) * (side + gap),
                          y0 + static_cast<float>(i / 2) * (side + gap), side, side};
      SDL_RenderCopyF(renderer, pictures[i], nullptr, &dst);
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0x14, 0x15, 0x35, static_cast<Uint8>(frames % 200 + 40));
    SDL_RenderFillRect(renderer, nullptr);
    SDL_RenderPresent(renderer);
    next += 1.0 / 60;
    const double left = next - bench::wall_seconds();
    if (left > 0) SDL_Delay(static_cast<Uint32>(left * 1000));
  }
  const double cpu = bench::cpu_seconds() - c0;
  std::printf("frame_cpu_ms %.3f\npeak_rss_kb %.0f\n", frames > 0 ? cpu * 1e3 / frames : 0.0,
              bench::status_kb("VmHWM"));
  for (SDL_Texture* t : pictures) SDL_DestroyTexture(t);
  SDL_Window* window = SDL_RenderGetWindow(renderer);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
