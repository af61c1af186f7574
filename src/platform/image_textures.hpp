// Decoded pictures as textures of one renderer: decoded at first use (or when prefetched) at the
// size they are drawn at, so that a 512-pixel picture drawn at 220 costs a texture of 224; at
// most `capacity` kept, the least recently drawn dropped, and any not drawn for a while let go.
// Platform-internal: include only from src/platform/.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "platform/assets.hpp"
#include "platform/lru_cache.hpp"
#include "platform/sdl_handles.hpp"

namespace platform {

class ImageTextures {
 public:
  // The four pictures on screen, the next level's four prefetched, and the interface's icons.
  static constexpr std::size_t kDefaultCapacity = 16;
  // Drawn frames without a draw after which a texture is let go: some ten seconds of motion.
  static constexpr std::uint64_t kUnusedFrames = 600;
  // Sizes are rounded up to this step, so that a small change of size keeps the texture.
  static constexpr int kSizeStep = 32;

  ImageTextures(SDL_Renderer* renderer, const Assets& assets,
                std::size_t capacity = kDefaultCapacity);

  // The picture's texture for drawing it `side` output pixels across at most (its longer
  // side), decoding it on first use or when it is drawn larger than it was decoded; never
  // larger than the file. Without a size: at the size last drawn of a picture of its folder
  // (a prefetch), or as the file is. For a missing or broken file a plain placeholder, the
  // file named once on stderr.
  [[nodiscard]] SDL_Texture* get(const std::string& path, int side = 0);
  // After a presented frame: textures not drawn for kUnusedFrames frames are let go.
  void end_frame();
  // How many files have been decoded (or tried) so far.
  [[nodiscard]] std::size_t decoded() const { return decoded_; }
  [[nodiscard]] std::size_t cached() const { return textures_.size(); }
  void drop_textures() { textures_.clear(); }
  // Forgets the files that could not be read, so the next get() tries them again (pictures
  // that are downloaded while the game runs).
  void retry_missing();

 private:
  struct Entry {
    TextureHandle texture;
    int side = 0;             // the texture's longer side
    int file_side = 0;        // the file's, 0 for a placeholder
    std::uint64_t drawn = 0;  // the frame it was last asked for in
  };
  SDL_Renderer* renderer_;
  const Assets* assets_;
  LruCache<std::string, Entry> textures_;
  std::map<std::string, int> folder_side_;  // the size last drawn of a picture in each folder
  std::uint64_t frame_ = 0;
  std::size_t decoded_ = 0;
  std::set<std::string> reported_;
  std::set<std::string> placeholders_;  // paths whose cached texture is the placeholder
};

}  // namespace platform
