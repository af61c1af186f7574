// The kept pictures of a frame's layers, as render-target textures the size of the frame they
// are blended onto: drawn when their calls change, blended as they are otherwise.
// Platform-internal: include only from src/platform/.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

#include "platform/sdl_handles.hpp"

namespace platform {

class CanvasLayers {
 public:
  explicit CanvasLayers(SDL_Renderer* renderer);

  // Layers are kept for frames drawn onto a target texture of `size` pixels, cleared to
  // `backdrop`; (0, 0) or a renderer that cannot blend them turns them off.
  void set_frame(SDL_Point size, SDL_Color backdrop);
  [[nodiscard]] bool on() const { return on_; }
  [[nodiscard]] SDL_Point size() const { return size_; }
  // For the next frame only, when it is drawn whole: a frame made only of layers may be
  // blended straight onto the window of `output` pixels at `dst` (cleared to the backdrop
  // first, the bars following the layers' edges), skipping the target texture. Whether the
  // last frame did is told by went_to_window().
  void offer_window(SDL_Rect dst, SDL_Point output);
  [[nodiscard]] bool went_to_window() const { return to_window_; }
  // As the canvas's begin_layer and end_layer: the renderer draws into layer `index` while it
  // is open and its calls must be drawn.
  bool begin(std::size_t index, bool unchanged);
  void end(float opacity);
  // Frees the pictures past the first `count`.
  void keep(std::size_t count);
  void drop_textures() { layers_.clear(); }

 private:
  struct Layer {
    TextureHandle texture;
    bool drawn = false;  // holds the calls of the last frame that used it
  };
  SDL_Renderer* renderer_;
  SDL_BlendMode premultiplied_;
  bool blends_ = false;  // the renderer takes the premultiplied blend
  bool on_ = false;
  SDL_Point size_{0, 0};
  SDL_Color backdrop_{0, 0, 0, 255};
  std::vector<Layer> layers_;
  bool offered_ = false;
  bool to_window_ = false;
  SDL_Rect window_dst_{};
  SDL_Point window_size_{0, 0};
  // While a layer is open: where the frame was being drawn, and its clip.
  std::size_t open_ = 0;
  bool drawing_ = false;
  SDL_Texture* frame_target_ = nullptr;
  bool clipped_ = false;
  SDL_Rect clip_{};
};

}  // namespace platform
