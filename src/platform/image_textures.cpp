#include "platform/image_textures.hpp"

#include <SDL_image.h>

#include <cstdlib>
#include <iostream>

namespace platform {

namespace {

// A plain card with a simple mountain-and-sun mark and three dots under it (the picture is on
// its way: one that did not arrive is asked for again), in the game's soft lavender, drawn
// where a puzzle picture is missing or cannot be decoded.
SurfaceHandle placeholder_surface() {
  constexpr int kSize = 128;
  SurfaceHandle s(SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32));
  if (!s) return s;
  const Uint32 card = SDL_MapRGBA(s->format, 0xEC, 0xEC, 0xF6, 0xFF);
  const Uint32 mark = SDL_MapRGBA(s->format, 0xC5, 0xC7, 0xE4, 0xFF);
  SDL_LockSurface(s.get());
  for (int y = 0; y < kSize; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < kSize; ++x) {
      const int dx = x - 84, dy = y - 44;
      const bool sun = dx * dx + dy * dy <= 12 * 12;
      const bool hill = y >= 96 - (28 - std::abs(x - 50)) * 2 && y < 96 && std::abs(x - 50) < 28;
      const bool hill2 = y >= 96 - (20 - std::abs(x - 82)) * 2 && y < 96 && std::abs(x - 82) < 20;
      bool dot = false;  // three dots of radius 5 at x 40, 64 and 88, y 112
      for (const int cx : {40, 64, 88})
        dot = dot || (x - cx) * (x - cx) + (y - 112) * (y - 112) <= 25;
      row[x] = sun || hill || hill2 || dot ? mark : card;
    }
  }
  SDL_UnlockSurface(s.get());
  return s;
}

}  // namespace

ImageTextures::ImageTextures(SDL_Renderer* renderer, const Assets& assets, std::size_t capacity)
    : renderer_(renderer), assets_(&assets), textures_(capacity) {}

SDL_Texture* ImageTextures::get(const std::string& path) {
  if (TextureHandle* found = textures_.find(path)) return found->get();
  ++decoded_;
  TextureHandle texture;
  const std::string full = assets_->full_path(path);
  SurfaceHandle surface;
  if (SDL_RWops* rw = SDL_RWFromFile(full.c_str(), "rb")) surface.reset(IMG_Load_RW(rw, 1));
  if (!surface) {
    // Said once per picture and run, however often it is drawn or dropped from the cache.
    if (reported_.insert(path).second) {
      std::cerr << "pictolex: cannot load the picture " << full << " (" << SDL_GetError()
                << "); drawing a placeholder" << std::endl;
    }
    surface = placeholder_surface();
    placeholders_.insert(path);
  }
  if (surface) texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  if (texture) {
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  }
  // A failure is remembered too, so a missing file is not reopened every frame.
  return textures_.put(path, std::move(texture)).get();
}

void ImageTextures::retry_missing() {
  for (const std::string& path : placeholders_) textures_.erase(path);
  placeholders_.clear();
}

}  // namespace platform
