#include "platform/image_textures.hpp"

#include <SDL_image.h>

namespace platform {

ImageTextures::ImageTextures(SDL_Renderer* renderer, const Assets& assets, std::size_t capacity)
    : renderer_(renderer), assets_(&assets), textures_(capacity) {}

SDL_Texture* ImageTextures::get(const std::string& path) {
  if (TextureHandle* found = textures_.find(path)) return found->get();
  ++decoded_;
  TextureHandle texture;
  if (SDL_RWops* rw = SDL_RWFromFile(assets_->full_path(path).c_str(), "rb")) {
    const SurfaceHandle surface(IMG_Load_RW(rw, 1));
    if (surface) texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  }
  if (texture) {
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  }
  // A failure is remembered too, so a missing file is not reopened every frame.
  return textures_.put(path, std::move(texture)).get();
}

}  // namespace platform
