// Text through SDL_ttf: fonts opened per (name, pixel size) and lines rendered once, in white,
// into textures that are tinted when drawn. Platform-internal: include only from src/platform/.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/geometry.hpp"
#include "platform/assets.hpp"
#include "platform/lru_cache.hpp"
#include "platform/sdl_handles.hpp"

namespace platform {

struct RenderedText {
  TextureHandle texture;  // white on transparent
  int width = 0;
  int height = 0;
  int ascent = 0;                // baseline, from the texture's top
  float cap_height = 0;          // height of a capital letter, for optical vertical centring
  std::uint64_t last_frame = 0;  // the frame it was last drawn in
};

class TextRenderer {
 public:
  // Fonts are read from "assets/fonts/<name>.ttf" under the resource root.
  TextRenderer(SDL_Renderer* renderer, const Assets& assets);

  // Width of the line and the font's line height at `pixel_size`; nothing without the font.
  [[nodiscard]] std::optional<engine::Vec2> measure(std::string_view text, const std::string& font,
                                                    int pixel_size);
  // The line's texture at `pixel_size`, cached; nullptr for empty text or a missing font.
  [[nodiscard]] const RenderedText* render(std::string_view text, const std::string& font,
                                           int pixel_size);
  // Drops every texture (their renderer lost them or is going away).
  void drop_textures() { lines_.clear(); }
  // Called after each presented frame: lines not drawn in the last few frames are released,
  // so a label's old texts and a screen's that left do not pile up.
  void end_frame();
  [[nodiscard]] std::size_t lines_cached() const { return lines_.size(); }

 private:
  struct Font {
    // The file's bytes, which SDL_ttf reads from for as long as the font is open.
    std::shared_ptr<const std::string> file;
    FontHandle font;  // null when the file could not be opened: not retried every frame
    float cap_height = 0;
  };
  Font* font(const std::string& name, int pixel_size);

  SDL_Renderer* renderer_;
  const Assets* assets_;
  LruCache<std::string, Font> fonts_{24};
  LruCache<std::string, RenderedText> lines_{384};
  std::uint64_t frame_ = 0;
};

}  // namespace platform
