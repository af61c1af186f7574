// Decoded pictures as textures of one renderer: decoded at first use (or when prefetched), at most
// `capacity` kept, the least recently drawn dropped. Platform-internal: include only from
// src/platform/.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <set>
#include <string>

#include "platform/assets.hpp"
#include "platform/lru_cache.hpp"
#include "platform/sdl_handles.hpp"

namespace platform {

class ImageTextures {
 public:
  // The four pictures on screen, the next level's four prefetched, and the interface's icons:
  // a picture costs a megabyte, so nothing older is worth keeping.
  static constexpr std::size_t kDefaultCapacity = 16;

  ImageTextures(SDL_Renderer* renderer, const Assets& assets,
                std::size_t capacity = kDefaultCapacity);

  // The picture's texture, decoding it on first use; for a missing or broken file a plain
  // placeholder, the file named once on stderr.
  [[nodiscard]] SDL_Texture* get(const std::string& path);
  // How many files have been decoded (or tried) so far.
  [[nodiscard]] std::size_t decoded() const { return decoded_; }
  [[nodiscard]] std::size_t cached() const { return textures_.size(); }
  void drop_textures() { textures_.clear(); }
  // Forgets the files that could not be read, so the next get() tries them again (pictures
  // that are downloaded while the game runs).
  void retry_missing();

 private:
  SDL_Renderer* renderer_;
  const Assets* assets_;
  LruCache<std::string, TextureHandle> textures_;
  std::size_t decoded_ = 0;
  std::set<std::string> reported_;
  std::set<std::string> placeholders_;  // paths whose cached texture is the placeholder
};

}  // namespace platform
