/*
 * Draws frames in software into memory and hands them out as single pixels or a PNG. A frame goes
 * through clear, drawing on the canvas, then flush, which render runs in that order. With
 * oversampling the renderer paints a larger surface that flush averages down into the picture;
 * without it, the renderer paints the picture itself. Reading and saving look only at the picture,
 * so they show what the last flush left there.
 */
#include "platform/offscreen.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/sdl_handles.hpp"

namespace platform {

namespace {

SurfaceHandle make_surface(int w, int h) {
  SurfaceHandle s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA8888));
  if (!s) throw std::runtime_error(std::string("offscreen surface: ") + SDL_GetError());
  return s;
}

// Each output pixel is the mean of its k x k block: a box filter, exact for edge coverage.
void average_down(const SDL_Surface& big, SDL_Surface& out, int k) {
  const auto* src = static_cast<const std::uint8_t*>(big.pixels);
  auto* dst = static_cast<std::uint8_t*>(out.pixels);
  const int area = k * k;
  for (int y = 0; y < out.h; ++y) {
    std::uint8_t* row = dst + static_cast<std::ptrdiff_t>(y) * out.pitch;
    for (int x = 0; x < out.w; ++x) {
      int sum[4] = {0, 0, 0, 0};
      for (int dy = 0; dy < k; ++dy) {
        // Rows are stepped by pitch, in bytes, since a surface may pad its rows beyond four bytes
        // a pixel.
        const std::uint8_t* p = src + static_cast<std::ptrdiff_t>(y * k + dy) * big.pitch +
                                static_cast<std::ptrdiff_t>(x * k) * 4;
        for (int dx = 0; dx < k; ++dx, p += 4) {
          for (int c = 0; c < 4; ++c) sum[c] += p[c];
        }
      }
      // Adding half the area rounds to nearest: with k = 2, two samples of 255 and two of 0 give
      // (510 + 2) / 4 = 128. Channels are averaged by byte position, which works because both
      // surfaces share one pixel format.
      for (int c = 0; c < 4; ++c)
        row[x * 4 + c] = static_cast<std::uint8_t>((sum[c] + area / 2) / area);
    }
  }
}

}  // namespace

struct Offscreen::Impl {
  Impl(const Assets& assets, engine::Vec2 size, int k) : oversample(std::max(k, 1)) {
    const int w = static_cast<int>(std::lround(size.x));
    const int h = static_cast<int>(std::lround(size.y));
    picture = make_surface(w, h);
    if (oversample > 1) drawn = make_surface(w * oversample, h * oversample);
    renderer.reset(SDL_CreateSoftwareRenderer(target()));
    if (!renderer) throw std::runtime_error(std::string("offscreen renderer: ") + SDL_GetError());
    canvas = std::make_unique<SdlCanvas>(renderer.get(), assets);
    canvas->set_letterbox({static_cast<float>(oversample), {0, 0}});
  }

  SDL_Surface* target() const { return drawn ? drawn.get() : picture.get(); }

  // Members are destroyed from the last to the first: the canvas, then the renderer, then the
  // surface the renderer draws into. Keep this order.
  int oversample;
  SurfaceHandle picture;  // what pixel() and save_png() see
  SurfaceHandle drawn;    // the oversampled frame, when oversampling
  RendererHandle renderer;
  std::unique_ptr<SdlCanvas> canvas;  // its textures belong to this renderer
};

Offscreen::Offscreen(const Assets& assets, engine::Vec2 size, int oversample)
    : impl_(std::make_unique<Impl>(assets, size, oversample)) {}

Offscreen::~Offscreen() = default;

SdlCanvas& Offscreen::canvas() {
  return *impl_->canvas;
}

void Offscreen::clear(engine::Color background) {
  SDL_Renderer* r = impl_->renderer.get();
  SDL_SetRenderDrawColor(r, background.r, background.g, background.b, background.a);
  SDL_RenderClear(r);
}

// Scale and offset are both given in picture pixels and multiplied up to the drawn surface: at
// oversample 2, scale 0.5 with offset (10, 0) becomes 1.0 with (20, 0).
void Offscreen::set_letterbox(const Letterbox& box) {
  const auto k = static_cast<float>(impl_->oversample);
  impl_->canvas->set_letterbox({box.scale * k, {box.offset.x * k, box.offset.y * k}});
}

void Offscreen::flush() {
  // SDL may still hold queued draw commands; they must reach the surface before its pixels are
  // averaged.
  SDL_RenderFlush(impl_->renderer.get());
  if (impl_->drawn) average_down(*impl_->drawn, *impl_->picture, impl_->oversample);
}

void Offscreen::render(const std::function<void(engine::Canvas&)>& draw, engine::Color background) {
  clear(background);
  draw(*impl_->canvas);
  flush();
}

engine::Color Offscreen::pixel(int x, int y) const {
  const SDL_Surface* s = impl_->picture.get();
  if (x < 0 || y < 0 || x >= s->w || y >= s->h) return {};
  const auto* row =
      static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
  Uint32 value = 0;
  // SDL_GetRGBA wants the pixel as one native 32-bit number, so the four bytes are copied into one
  // rather than read through a cast pointer.
  SDL_memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof value);
  engine::Color c;
  SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

bool Offscreen::save_png(const std::filesystem::path& file) const {
  return IMG_SavePNG(impl_->picture.get(), file.string().c_str()) == 0;
}

}  // namespace platform
