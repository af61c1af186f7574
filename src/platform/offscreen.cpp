#include "platform/offscreen.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/sdl_handles.hpp"

namespace platform {

struct Offscreen::Impl {
  Impl(const Assets& assets, engine::Vec2 size) {
    surface.reset(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(std::lround(size.x)),
                                                 static_cast<int>(std::lround(size.y)), 32,
                                                 SDL_PIXELFORMAT_RGBA8888));
    if (!surface) throw std::runtime_error(std::string("offscreen surface: ") + SDL_GetError());
    renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer) throw std::runtime_error(std::string("offscreen renderer: ") + SDL_GetError());
    canvas = std::make_unique<SdlCanvas>(renderer.get(), assets);
  }

  SurfaceHandle surface;
  RendererHandle renderer;
  std::unique_ptr<SdlCanvas> canvas;  // its textures belong to this renderer
};

Offscreen::Offscreen(const Assets& assets, engine::Vec2 size)
    : impl_(std::make_unique<Impl>(assets, size)) {}

Offscreen::~Offscreen() = default;

SdlCanvas& Offscreen::canvas() {
  return *impl_->canvas;
}

void Offscreen::clear(engine::Color background) {
  SDL_Renderer* r = impl_->renderer.get();
  SDL_SetRenderDrawColor(r, background.r, background.g, background.b, background.a);
  SDL_RenderClear(r);
}

void Offscreen::flush() {
  SDL_RenderFlush(impl_->renderer.get());
}

void Offscreen::render(const std::function<void(engine::Canvas&)>& draw, engine::Color background) {
  clear(background);
  draw(*impl_->canvas);
  flush();
}

engine::Color Offscreen::pixel(int x, int y) const {
  const SDL_Surface* s = impl_->surface.get();
  if (x < 0 || y < 0 || x >= s->w || y >= s->h) return {};
  const auto* row =
      static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
  Uint32 value = 0;
  SDL_memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof value);
  engine::Color c;
  SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

bool Offscreen::save_png(const std::filesystem::path& file) const {
  return IMG_SavePNG(impl_->surface.get(), file.string().c_str()) == 0;
}

}  // namespace platform
