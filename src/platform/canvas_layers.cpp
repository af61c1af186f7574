#include "platform/canvas_layers.hpp"

#include <algorithm>
#include <cmath>

#include "platform/letterbox_bars.hpp"

namespace platform {

namespace {

// Drawing over a clear texture with SDL's blend leaves colours multiplied by their coverage,
// so the layer is blended onto the frame as premultiplied: one times its colour, plus what
// lies beneath where it is not opaque.
SDL_BlendMode premultiplied_blend() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                    SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                    SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

}  // namespace

CanvasLayers::CanvasLayers(SDL_Renderer* renderer)
    : renderer_(renderer), premultiplied_(premultiplied_blend()) {
  // The software renderer has no custom blends: there every layer's calls are drawn as ever.
  TextureHandle probe(
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1, 1));
  blends_ = probe && SDL_SetTextureBlendMode(probe.get(), premultiplied_) == 0;
}

void CanvasLayers::set_frame(SDL_Point size, SDL_Color backdrop) {
  backdrop_ = backdrop;
  on_ = blends_ && size.x > 0 && size.y > 0;
  if (size.x != size_.x || size.y != size_.y) layers_.clear();
  size_ = size;
}

void CanvasLayers::offer_window(SDL_Rect dst, SDL_Point output) {
  offered_ = true;
  to_window_ = false;
  window_dst_ = dst;
  window_size_ = output;
}

bool CanvasLayers::begin(std::size_t index, bool unchanged) {
  if (index == 0) {
    to_window_ = offered_;
    offered_ = false;
    if (to_window_) {
      SDL_SetRenderTarget(renderer_, nullptr);
      SDL_RenderSetClipRect(renderer_, nullptr);
      SDL_SetRenderDrawColor(renderer_, backdrop_.r, backdrop_.g, backdrop_.b, 255);
      SDL_RenderClear(renderer_);
    }
  }
  if (layers_.size() <= index) layers_.resize(index + 1);
  Layer& layer = layers_[index];
  open_ = index;
  drawing_ = false;
  if (!layer.texture) {
    layer.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, size_.x, size_.y));
    layer.drawn = false;
  }
  if (unchanged && layer.drawn) return false;
  frame_target_ = SDL_GetRenderTarget(renderer_);
  clipped_ = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
  SDL_RenderGetClipRect(renderer_, &clip_);
  if (!layer.texture || SDL_SetRenderTarget(renderer_, layer.texture.get()) != 0) {
    // No picture to keep: the calls go straight onto the frame, at full opacity.
    layer.drawn = false;
    return true;
  }
  drawing_ = true;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  // The first layer is the bottom of the frame: over the frame's own backdrop it is opaque,
  // and is copied as it is, which costs less than a blend.
  if (index == 0) {
    SDL_SetRenderDrawColor(renderer_, backdrop_.r, backdrop_.g, backdrop_.b, 255);
  } else {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  }
  SDL_RenderClear(renderer_);
  layer.drawn = true;
  return true;
}

void CanvasLayers::end(float opacity) {
  Layer& layer = layers_.at(open_);
  if (drawing_) {
    SDL_SetRenderTarget(renderer_, frame_target_);
    SDL_RenderSetClipRect(renderer_, clipped_ ? &clip_ : nullptr);
    drawing_ = false;
  }
  if (!layer.drawn || !layer.texture) return;
  const auto a = static_cast<Uint8>(std::lround(std::clamp(opacity, 0.0f, 1.0f) * 255));
  SDL_SetTextureBlendMode(layer.texture.get(),
                          open_ == 0 && a == 255 ? SDL_BLENDMODE_NONE : premultiplied_);
  SDL_SetTextureColorMod(layer.texture.get(), a, a, a);
  SDL_SetTextureAlphaMod(layer.texture.get(), a);
  SDL_RenderCopy(renderer_, layer.texture.get(), nullptr, to_window_ ? &window_dst_ : nullptr);
  if (to_window_) fill_bars_from_edges(renderer_, layer.texture.get(), window_dst_, window_size_);
}

void CanvasLayers::keep(std::size_t count) {
  offered_ = false;
  if (layers_.size() > count) layers_.resize(count);
}

}  // namespace platform
