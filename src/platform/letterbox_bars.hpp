// The bars beside the canvas, in the game's own colours: each is the canvas's edge row (or
// column) beside it, stretched across the bar, so the bars follow the board's gradient and dim
// with the game when a dialog's veil covers it. Platform-internal: include only from
// src/platform/.
#pragma once

#include <SDL.h>

namespace platform {

// Copies the edges of `picture`, shown at `dst` on the renderer's target of `output` pixels,
// over the bars around `dst`, with the picture's own blend mode and colour and alpha mods.
void fill_bars_from_edges(SDL_Renderer* renderer, SDL_Texture* picture, SDL_Rect dst,
                          SDL_Point output);

}  // namespace platform
