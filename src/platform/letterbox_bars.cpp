/*
 * Fills the space around a drawn picture by stretching its outermost rows and columns of pixels
 * over the bars.
 */
#include "platform/letterbox_bars.hpp"

namespace platform {

void fill_bars_from_edges(SDL_Renderer* renderer, SDL_Texture* picture, SDL_Rect dst,
                          SDL_Point output) {
  int w = 0, h = 0;
  if (SDL_QueryTexture(picture, nullptr, nullptr, &w, &h) != 0 || w <= 0 || h <= 0) return;
  const auto copy = [&](SDL_Rect src, SDL_Rect to) {
    // A picture that reaches or passes the window's edge leaves a bar of zero or negative size,
    // which is skipped.
    if (to.w > 0 && to.h > 0) SDL_RenderCopy(renderer, picture, &src, &to);
  };
  copy({0, 0, w, 1}, {dst.x, 0, dst.w, dst.y});                                     // above
  copy({0, h - 1, w, 1}, {dst.x, dst.y + dst.h, dst.w, output.y - dst.y - dst.h});  // below
  copy({0, 0, 1, h}, {0, dst.y, dst.x, dst.h});                                     // left
  copy({w - 1, 0, 1, h}, {dst.x + dst.w, dst.y, output.x - dst.x - dst.w, dst.h});  // right
}

}  // namespace platform
