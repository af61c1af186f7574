/*
 * Turns text into sizes and textures through two caches, one of open fonts and one of rendered
 * lines. Both measure() and render() get their font from font(), which opens it on first use.
 * Failures are cached as entries with a null handle, so a missing font is not read again on each
 * call. Each use of a line stamps it with the current frame, and end_frame() advances that count
 * and releases lines left unused.
 */
#include "platform/text_renderer.hpp"

#include <SDL_ttf.h>

#include "platform/resource_file.hpp"

namespace platform {

namespace {
// The separator keeps the fields apart: without it, font "A1" at size 2 and font "A" at size 12
// would share a key.
std::string key_of(const std::string& font, int pixel_size, std::string_view text = {}) {
  std::string key = font;
  key += '\x1f';
  key += std::to_string(pixel_size);
  key += '\x1f';
  key += text;
  return key;
}
}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, const Assets& assets)
    : renderer_(renderer), assets_(&assets) {}

TextRenderer::Font* TextRenderer::font(const std::string& name, int pixel_size) {
  const std::string key = key_of(name, pixel_size);
  if (Font* found = fonts_.find(key)) return found->font ? found : nullptr;
  Font entry;
  // Read as the start-up check reads it: a regular file, without blocking.
  ResourceBytes file = read_resource(assets_->full_path(font_resource(name)), kMaxFontFileSize);
  if (file.ok()) {
    // Held through a shared pointer so that the bytes keep their address when the entry moves into
    // the cache; SDL_ttf goes on reading them there.
    entry.file = std::make_shared<const std::string>(std::move(file.bytes));
    SDL_RWops* rw = SDL_RWFromConstMem(entry.file->data(), static_cast<int>(entry.file->size()));
    // The 1 hands the stream to SDL_ttf, which closes it even when opening fails.
    if (rw != nullptr) entry.font.reset(TTF_OpenFontRW(rw, 1, pixel_size));
  }
  if (entry.font) {
    // Light hinting keeps the rounded shapes of display faces at every size.
    TTF_SetFontHinting(entry.font.get(), TTF_HINTING_LIGHT);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    // Uses the top of 'H' above the baseline; without its metrics, 70% of the ascent stands in,
    // such as 28 for an ascent of 40.
    entry.cap_height =
        TTF_GlyphMetrics32(entry.font.get(), 'H', &minx, &maxx, &miny, &maxy, &advance) == 0
            ? static_cast<float>(maxy)
            : 0.7f * static_cast<float>(TTF_FontAscent(entry.font.get()));
  }
  Font& stored = fonts_.put(key, std::move(entry));
  return stored.font ? &stored : nullptr;
}

std::optional<engine::Vec2> TextRenderer::measure(std::string_view text,
                                                  const std::string& font_name, int pixel_size) {
  Font* f = font(font_name, pixel_size);
  if (f == nullptr) return std::nullopt;
  int w = 0, h = 0;
  const std::string line(text);
  // Empty or unmeasurable text counts as zero wide but still gets the font's line height, so a
  // blank line keeps its place.
  if (!line.empty() && TTF_SizeUTF8(f->font.get(), line.c_str(), &w, &h) != 0) w = 0;
  return engine::Vec2{static_cast<float>(w), static_cast<float>(TTF_FontHeight(f->font.get()))};
}

const RenderedText* TextRenderer::render(std::string_view text, const std::string& font_name,
                                         int pixel_size) {
  if (text.empty()) return nullptr;
  const std::string key = key_of(font_name, pixel_size, text);
  if (RenderedText* found = lines_.find(key)) {
    // Refreshing the stamp on every hit keeps a line in use from being released.
    found->last_frame = frame_;
    return found->texture ? found : nullptr;
  }
  RenderedText out;
  if (Font* f = font(font_name, pixel_size)) {
    const std::string line(text);
    const SurfaceHandle surface(
        TTF_RenderUTF8_Blended(f->font.get(), line.c_str(), SDL_Color{255, 255, 255, 255}));
    if (surface) {
      out.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
      out.width = surface->w;
      out.height = surface->h;
    }
    if (out.texture) {
      SDL_SetTextureBlendMode(out.texture.get(), SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(out.texture.get(), SDL_ScaleModeLinear);
    }
    out.last_frame = frame_;
    out.ascent = TTF_FontAscent(f->font.get());
    out.cap_height = f->cap_height;
  }
  RenderedText& stored = lines_.put(key, std::move(out));
  return stored.texture ? &stored : nullptr;
}

void TextRenderer::end_frame() {
  // Some seconds' worth of frames' grace, so the letters, the counters and the panel that
  // come back at every level are not rendered again each time.
  constexpr std::uint64_t kFramesKept = 240;
  ++frame_;
  if (frame_ > kFramesKept) {
    // A line last used in frame 10 survives through frame 250 and goes at 251. The check above
    // skips the scan while no line can be that old.
    lines_.erase_if([this](const RenderedText& t) { return t.last_frame + kFramesKept < frame_; });
  }
}

}  // namespace platform
