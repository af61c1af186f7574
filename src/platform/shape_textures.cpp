#include "platform/shape_textures.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

// Alpha of a blurred edge at `t` in 0..1 across the blur: a Gaussian's tail, rescaled so the
// ramp starts at full strength and ends at nothing.
float shadow_alpha(float t) {
  const auto g = [](float x) { return 0.5f * std::erfc(x / std::numbers::sqrt2_v<float>); };
  constexpr float kSpan = 2.0f;  // the ramp covers two standard deviations either side
  const float lo = g(kSpan), hi = g(-kSpan);
  return (g(-kSpan + 2 * kSpan * t) - lo) / (hi - lo);
}

// Signed distance from p to the rounded rectangle centred at c with half sizes h.
float rounded_distance(float px, float py, float cx, float cy, float hw, float hh, float radius) {
  const float qx = std::abs(px - cx) - (hw - radius);
  const float qy = std::abs(py - cy) - (hh - radius);
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

int quarters(float v) {
  return static_cast<int>(std::lround(v * 4));
}

std::uint8_t lerp_channel(std::uint8_t a, std::uint8_t b, float t) {
  return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
}

int stretched_texels(int corner) {
  return 2 * corner + 3;
}

// One axis of the nine-slice: where the four grid lines fall on screen and in the texture.
struct Axis {
  std::array<float, 4> pos;
  std::array<float, 4> tex;
};

// `corner` texels at each end stay as they are and the one texel between them stretches over
// the rest; it and its neighbours lie where alpha no longer changes along the edge, so linear
// filtering at the seams blends equal texels. A texture too short to stretch maps whole.
Axis slice(float start, float length, int texels, int corner) {
  if (texels == stretched_texels(corner)) {
    const auto c = static_cast<float>(corner + 1);
    const auto n = static_cast<float>(texels);
    return {{start, start + c, start + length - c, start + length}, {0, c / n, (c + 1) / n, 1}};
  }
  // The whole texture in the middle row, the others empty: a seam through the middle of a
  // round button would let what lies beneath show through on some rasterizers.
  return {{start, start, start + length, start + length}, {0, 0, 1, 1}};
}

}  // namespace

float EdgeProfile::alpha(float d) const {
  switch (kind) {
    case Kind::fill:
      return std::clamp(0.5f - d, 0.0f, 1.0f);
    case Kind::shadow: {
      const float t = d / amount + 0.5f;
      return t <= 0 ? 1.0f : t >= 1 ? 0.0f : shadow_alpha(t);
    }
    case Kind::stroke: {
      // A hairline thinner than a pixel is drawn one pixel wide and proportionally fainter.
      const float strength = std::min(amount, 1.0f);
      const float band = std::max(amount, 1.0f);
      return strength * std::clamp(0.5f - d, 0.0f, 1.0f) * std::clamp(d + band + 0.5f, 0.0f, 1.0f);
    }
  }
  return 0;
}

float EdgeProfile::outside() const {
  return kind == Kind::shadow ? amount / 2 : 0.5f;
}

float EdgeProfile::inside() const {
  switch (kind) {
    case Kind::fill:
      return 0.5f;
    case Kind::shadow:
      return amount / 2;
    case Kind::stroke:
      return std::max(amount, 1.0f) + 0.5f;
  }
  return 0.5f;
}

std::size_t ShapeTextures::KeyHash::operator()(const Key& k) const {
  std::size_t h = static_cast<std::size_t>(k.kind);
  for (const int v : {k.amount, k.radius, k.width, k.height}) {
    h = h * 1000003u ^ static_cast<std::size_t>(v);
  }
  return h;
}

SDL_Texture* ShapeTextures::texture(const Key& key, EdgeProfile profile, float radius) {
  if (TextureHandle* found = textures_.find(key)) return found->get();
  const SurfaceHandle surface(
      SDL_CreateRGBSurfaceWithFormat(0, key.width, key.height, 32, SDL_PIXELFORMAT_ARGB8888));
  TextureHandle texture;
  if (surface && SDL_LockSurface(surface.get()) == 0) {
    // The texture is the padded box of a shape exactly its size: the shape's edge lies
    // `outside()` texels in from each side.
    const float pad = profile.outside();
    const float hw = static_cast<float>(key.width) / 2 - pad;
    const float hh = static_cast<float>(key.height) / 2 - pad;
    const float rad = std::clamp(radius, 0.0f, std::max(0.0f, std::min(hw, hh)));
    const float cx = static_cast<float>(key.width) / 2, cy = static_cast<float>(key.height) / 2;
    for (int y = 0; y < key.height; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                            static_cast<std::ptrdiff_t>(y) * surface->pitch);
      for (int x = 0; x < key.width; ++x) {
        const float d = rounded_distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f,
                                         cx, cy, hw, hh, rad);
        const auto a = static_cast<Uint32>(std::lround(profile.alpha(d) * 255));
        row[x] = (a << 24) | 0x00FFFFFFu;
      }
    }
    SDL_UnlockSurface(surface.get());
    texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  }
  if (texture) {
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  }
  return textures_.put(key, std::move(texture)).get();
}

void ShapeTextures::draw(engine::Rect r, float radius, EdgeProfile profile, engine::Color top,
                         engine::Color bottom) {
  if (r.w <= 0 || r.h <= 0 || (top.a == 0 && bottom.a == 0)) return;
  // Quarter pixels apart are the same texture.
  radius = static_cast<float>(quarters(std::clamp(radius, 0.0f, std::min(r.w, r.h) / 2))) / 4;
  profile.amount = static_cast<float>(quarters(profile.amount)) / 4;
  const float pad = profile.outside();
  const engine::Rect box{r.x - pad, r.y - pad, r.w + 2 * pad, r.h + 2 * pad};
  // Past `corner` texels from the padded edge, alpha no longer changes along that edge.
  const int corner = static_cast<int>(std::ceil(std::max(radius + pad, pad + profile.inside())));
  const auto texels = [corner](float length) {
    const int whole = std::max(1, static_cast<int>(std::lround(length)));
    return std::min(whole, stretched_texels(corner));
  };
  const Key key{profile.kind, quarters(profile.amount), quarters(radius), texels(box.w),
                texels(box.h)};
  SDL_Texture* tex = texture(key, profile, radius);
  if (tex == nullptr) return;

  const Axis xs = slice(box.x, box.w, key.width, corner);
  const Axis ys = slice(box.y, box.h, key.height, corner);
  std::array<SDL_Vertex, 16> v{};
  for (int j = 0; j < 4; ++j) {
    // The colour runs over r itself, held at its ends across the fringe.
    const float t = r.h > 0 ? std::clamp((ys.pos[j] - r.y) / r.h, 0.0f, 1.0f) : 0.0f;
    const SDL_Color c{lerp_channel(top.r, bottom.r, t), lerp_channel(top.g, bottom.g, t),
                      lerp_channel(top.b, bottom.b, t), lerp_channel(top.a, bottom.a, t)};
    for (int i = 0; i < 4; ++i) {
      v[static_cast<std::size_t>(j * 4 + i)] = {{xs.pos[i], ys.pos[j]}, c, {xs.tex[i], ys.tex[j]}};
    }
  }
  std::array<int, 54> idx{};
  std::size_t n = 0;
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      const int a = j * 4 + i;
      for (const int k : {a, a + 1, a + 5, a, a + 5, a + 4}) idx[n++] = k;
    }
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, tex, v.data(), static_cast<int>(v.size()), idx.data(),
                     static_cast<int>(n));
}

}  // namespace platform
