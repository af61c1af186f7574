// Rounded rectangles, shadows and outlines drawn from small cached coverage textures: each
// shape's anti-aliased edge, blur ramp or band is computed once per radius and kind into a
// nine-slice texture whose middle row and column stretch, so a shape costs eighteen triangles
// whatever its size, radius or blur. Platform-internal: include only from src/platform/.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <tuple>

#include "engine/geometry.hpp"
#include "platform/lru_cache.hpp"
#include "platform/sdl_handles.hpp"

namespace platform {

// How alpha falls across a shape's edge. Distances are output pixels, positive outside.
struct EdgeProfile {
  enum class Kind : std::uint8_t { fill, shadow, stroke };
  Kind kind = Kind::fill;
  float amount = 0;  // the shadow's spread or the stroke's width

  // Coverage at signed distance d from the edge.
  [[nodiscard]] float alpha(float d) const;
  // How far outside the edge alpha reaches, and how far inside it still varies.
  [[nodiscard]] float outside() const;
  [[nodiscard]] float inside() const;
};

class ShapeTextures {
 public:
  static constexpr std::size_t kCapacity = 96;

  explicit ShapeTextures(SDL_Renderer* renderer) : renderer_(renderer) {}

  // Draws the rounded rectangle r (output pixels) with the profile, its colour running from
  // top to bottom over r.
  void draw(engine::Rect r, float radius, EdgeProfile profile, engine::Color top,
            engine::Color bottom);
  void drop_textures() { textures_.clear(); }
  [[nodiscard]] std::size_t cached() const { return textures_.size(); }

 private:
  struct Key {
    EdgeProfile::Kind kind;
    int amount;  // quarter pixels
    int radius;  // quarter pixels
    int width;   // texels
    int height;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  SDL_Texture* texture(const Key& key, EdgeProfile profile, float radius);

  SDL_Renderer* renderer_;
  LruCache<Key, TextureHandle, KeyHash> textures_{kCapacity};
};

}  // namespace platform
