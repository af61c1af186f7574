// Triangle meshes of rounded rectangles, built as concentric outlines so that edges get a
// one-pixel alpha fringe (anti-aliasing) and shadows a smooth alpha ramp.
// Platform-internal: include only from src/platform/.
#pragma once

#include <SDL.h>

#include <span>
#include <vector>

#include "engine/geometry.hpp"

namespace platform {

struct Mesh {
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  void clear() {
    vertices.clear();
    indices.clear();
  }
};

// One outline: `offset` output pixels outside the shape's edge (negative: inside), drawn with
// the paint's alpha times `alpha`.
struct Ring {
  float offset;
  float alpha;
};

// A vertical gradient from `top` to `bottom` over `span`; texture coordinates map `span` onto
// the whole texture (clamped, so fringes outside it repeat the edge texels).
struct Paint {
  engine::Color top;
  engine::Color bottom;
  engine::Rect span;
};

// Appends the rings of the rounded rectangle `r` (output pixels), ordered inner to outer, the
// space between neighbours filled with interpolated alpha, and the innermost filled solid when
// `fill_inside` is set.
void append_rounded(Mesh& mesh, engine::Rect r, float radius, std::span<const Ring> rings,
                    bool fill_inside, const Paint& paint);

}  // namespace platform
