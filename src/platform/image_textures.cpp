#include "platform/image_textures.hpp"

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "model/texto.hpp"
#include "platform/picture_file.hpp"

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

namespace {

// A quarter of the pixels, each the mean of four: a picture halved without losing detail to
// aliasing, as a bilinear stretch over more than half its size would.
SurfaceHandle halved(SDL_Surface* s) {
  const int w = std::max(1, s->w / 2), h = std::max(1, s->h / 2);
  SurfaceHandle out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  if (!out) return out;
  for (int y = 0; y < h; ++y) {
    const auto* a = static_cast<const Uint8*>(s->pixels) + 2 * y * s->pitch;
    const auto* b = a + (2 * y + 1 < s->h ? s->pitch : 0);
    auto* o = static_cast<Uint8*>(out->pixels) + y * out->pitch;
    for (int x = 0; x < w; ++x) {
      const int x1 = 2 * x + 1 < s->w ? 4 : 0;
      for (int c = 0; c < 4; ++c) {
        const int i = 8 * x + c;
        o[4 * x + c] = static_cast<Uint8>((a[i] + a[i + x1] + b[i] + b[i + x1] + 2) / 4);
      }
    }
  }
  return out;
}

// The surface with its longer side `side` (never enlarged).
SurfaceHandle fitted(SurfaceHandle s, int side) {
  const int longer = std::max(s->w, s->h);
  if (side <= 0 || longer <= side) return s;
  SurfaceHandle rgba(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return s;
  while (std::max(rgba->w, rgba->h) >= 2 * side) {
    SurfaceHandle half = halved(rgba.get());
    if (!half) return s;
    rgba = std::move(half);
  }
  const int w = std::max(1, rgba->w * side / std::max(rgba->w, rgba->h));
  const int h = std::max(1, rgba->h * side / std::max(rgba->w, rgba->h));
  SurfaceHandle out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  if (!out || SDL_SoftStretchLinear(rgba.get(), nullptr, out.get(), nullptr) != 0) return rgba;
  return out;
}

}  // namespace

SDL_Texture* ImageTextures::get(const std::string& path, int side) {
  const std::string folder = path.substr(0, path.rfind('/') + 1);
  if (side > 0) {
    side = (side + kSizeStep - 1) / kSizeStep * kSizeStep;
    folder_side_[folder] = side;
  } else if (const auto it = folder_side_.find(folder); it != folder_side_.end()) {
    side = it->second;
  }
  if (Entry* found = textures_.find(path)) {
    // Kept unless it is drawn larger than it was decoded and the file has more to give.
    if (found->file_side == 0 || side <= found->side || found->side >= found->file_side) {
      found->drawn = frame_;
      return found->texture.get();
    }
  }
  ++decoded_;
  const auto texture_of = [this](const SurfaceHandle& surface) {
    TextureHandle texture;
    if (surface) texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (texture) {
      SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    }
    return texture;
  };
  Entry entry;
  entry.drawn = frame_;
  const std::string full = assets_->full_path(path);
  LoadedPicture picture = load_picture(full);
  if (picture.surface) {
    entry.file_side = std::max(picture.surface->w, picture.surface->h);
    picture.surface = fitted(std::move(picture.surface), side);
    entry.side = std::max(picture.surface->w, picture.surface->h);
  }
  entry.texture = texture_of(picture.surface);
  // A renderer may take smaller textures than the pictures the game reads.
  if (picture.surface && !entry.texture) {
    picture.error = std::string("cannot be made a texture (") + SDL_GetError() + ")";
  }
  picture.surface.reset();
  if (entry.texture) {
    placeholders_.erase(path);
  } else {
    entry.file_side = 0;
    entry.side = 0;
    // Said once per picture and run, however often it is drawn or dropped from the cache.
    if (reported_.insert(path).second) {
      std::cerr << "pictolex: cannot load the picture " << pictolex::imprimible(full) << ": it "
                << picture.error << "; drawing a placeholder" << std::endl;
    }
    entry.texture = texture_of(placeholder_surface());
    placeholders_.insert(path);
  }
  // A failure is remembered too, so a missing file is not reopened every frame.
  return textures_.put(path, std::move(entry)).texture.get();
}

void ImageTextures::end_frame() {
  ++frame_;
  textures_.erase_if([&](const Entry& e) { return e.drawn + kUnusedFrames < frame_; });
}

void ImageTextures::retry_missing() {
  for (const std::string& path : placeholders_) textures_.erase(path);
  placeholders_.clear();
}

}  // namespace platform
