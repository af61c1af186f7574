// Plain 2D value types shared by the toolkit, the platform and the game.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

struct Vec2 {
  float x = 0;
  float y = 0;
  friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Rect {
  float x = 0;
  float y = 0;
  float w = 0;
  float h = 0;

  [[nodiscard]] bool contains(Vec2 p) const {
    return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h;
  }
  [[nodiscard]] Vec2 center() const { return {x + w / 2, y + h / 2}; }
  [[nodiscard]] Rect inset(float d) const { return {x + d, y + d, w - 2 * d, h - 2 * d}; }
  [[nodiscard]] Rect moved(float dx, float dy) const { return {x + dx, y + dy, w, h}; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Color {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;

  // "rrggbb" or "rrggbbaa"; anything else gives opaque black.
  static Color hex(std::string_view text);
  [[nodiscard]] Color with_alpha(float factor) const;
  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace engine
