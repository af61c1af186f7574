/*
 * Turns a rounded rectangle into outlines with equal vertex counts, appended to a mesh that may
 * already hold other shapes. append_rounded picks the corner segment count once, and
 * append_outline writes each ring in the same order, so vertex i of one ring faces vertex i of the
 * next and stitching is index arithmetic alone. vertex_at derives colour, alpha and texture
 * coordinates from a point's place in the paint's span.
 */
#include "platform/mesh.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace platform {

namespace {

// Corner segments so the chord strays at most a fifth of a pixel from the arc.
int corner_segments(float radius) {
  constexpr float kTolerance = 0.2f;
  // Near zero the division below would fail or push acos out of its range, so a tiny corner gets
  // one segment. At radius 10 the step is 2 * acos(0.98), about 0.4 radians, and the quarter turn
  // of 1.57 takes 4 segments.
  if (radius <= kTolerance) return 1;
  const float step = 2 * std::acos(1 - kTolerance / radius);
  const float quarter = std::numbers::pi_v<float> / 2;
  return std::clamp(static_cast<int>(std::ceil(quarter / step)), 1, 32);
}

std::uint8_t lerp_channel(std::uint8_t a, std::uint8_t b, float t) {
  return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
}

SDL_Vertex vertex_at(float x, float y, float alpha, const Paint& p) {
  // A span without height would divide by zero; it takes the top colour throughout.
  const float t = p.span.h > 0 ? std::clamp((y - p.span.y) / p.span.h, 0.0f, 1.0f) : 0.0f;
  const float a = lerp_channel(p.top.a, p.bottom.a, t) * std::clamp(alpha, 0.0f, 1.0f);
  SDL_Vertex v{};
  v.position = {x, y};
  v.color = {lerp_channel(p.top.r, p.bottom.r, t), lerp_channel(p.top.g, p.bottom.g, t),
             lerp_channel(p.top.b, p.bottom.b, t), static_cast<Uint8>(std::lround(a))};
  v.tex_coord = {p.span.w > 0 ? std::clamp((x - p.span.x) / p.span.w, 0.0f, 1.0f) : 0.0f,
                 p.span.h > 0 ? std::clamp((y - p.span.y) / p.span.h, 0.0f, 1.0f) : 0.0f};
  return v;
}

// One outline, clockwise on screen from the left end of the top-left arc.
void append_outline(Mesh& mesh, engine::Rect r, float radius, float offset, int segments,
                    float alpha, const Paint& paint) {
  // Grow (or shrink) about the centre; a shape shrunk past nothing collapses to its centre line.
  const engine::Vec2 c = r.center();
  // Half-size and corner radius change by the same offset, so the arcs keep their centres: width
  // 100, radius 10 and offset 2 give 52 - 12 = 40 from the middle, just as 50 - 10 does.
  const float hw = std::max(r.w / 2 + offset, 0.0f);
  const float hh = std::max(r.h / 2 + offset, 0.0f);
  const float rad = std::clamp(radius + offset, 0.0f, std::min(hw, hh));
  const std::array<engine::Vec2, 4> centres{{{c.x - hw + rad, c.y - hh + rad},
                                             {c.x + hw - rad, c.y - hh + rad},
                                             {c.x + hw - rad, c.y + hh - rad},
                                             {c.x - hw + rad, c.y + hh - rad}}};
  const float quarter = std::numbers::pi_v<float> / 2;
  for (int corner = 0; corner < 4; ++corner) {
    const float start = std::numbers::pi_v<float> + quarter * static_cast<float>(corner);
    // Both ends of the arc are included, which makes segments + 1 points a corner; the straight
    // sides run from one corner's last point to the next one's first.
    for (int i = 0; i <= segments; ++i) {
      const float angle = start + quarter * static_cast<float>(i) / static_cast<float>(segments);
      mesh.vertices.push_back(vertex_at(centres[corner].x + rad * std::cos(angle),
                                        centres[corner].y + rad * std::sin(angle), alpha, paint));
    }
  }
}

}  // namespace

void append_rounded(Mesh& mesh, engine::Rect r, float radius, std::span<const Ring> rings,
                    bool fill_inside, const Paint& paint) {
  if (rings.empty() || r.w <= 0 || r.h <= 0) return;
  radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) / 2);
  const int segments = corner_segments(radius + std::max(rings.back().offset, 0.0f));
  const int per_ring = 4 * (segments + 1);

  // Indices count from the start of the whole mesh, so this shape's are shifted past the vertices
  // already there.
  const int first = static_cast<int>(mesh.vertices.size());
  for (const Ring& ring : rings) {
    append_outline(mesh, r, radius, ring.offset, segments, ring.alpha, paint);
  }
  for (std::size_t k = 0; k + 1 < rings.size(); ++k) {
    const int a = first + static_cast<int>(k) * per_ring;
    const int b = a + per_ring;
    for (int i = 0; i < per_ring; ++i) {
      const int j = (i + 1) % per_ring;
      mesh.indices.insert(mesh.indices.end(), {a + i, b + i, b + j, a + i, b + j, a + j});
    }
  }
  if (fill_inside) {
    const int centre = static_cast<int>(mesh.vertices.size());
    const engine::Vec2 c = r.center();
    // A fan from the centre covers the inside because the outline is convex.
    mesh.vertices.push_back(vertex_at(c.x, c.y, rings.front().alpha, paint));
    for (int i = 0; i < per_ring; ++i) {
      mesh.indices.insert(mesh.indices.end(), {centre, first + i, first + (i + 1) % per_ring});
    }
  }
}

}  // namespace platform
