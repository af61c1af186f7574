/*
 * Turns drawing calls in canvas units into SDL calls in output pixels, using the one letterbox
 * that set_letterbox stores. Rectangles, gradients, shadows, strokes and circles all end in
 * Impl::shape, pictures become a textured mesh sent by Impl::submit, and text is copied from a
 * rendered line and tinted. Text, pictures, shapes and layers each have their own helper in Impl,
 * and the frame and layer calls are passed straight on to them. The letterbox has to be set before
 * drawing, since positions and sizes are worked out at each call.
 */
#include "platform/sdl_canvas.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/canvas_layers.hpp"
#include "platform/image_textures.hpp"
#include "platform/mesh.hpp"
#include "platform/shape_textures.hpp"
#include "platform/text_renderer.hpp"

namespace platform {

namespace {

// Half a pixel inside the edge fully covered, half a pixel outside empty: a one-pixel fringe.
constexpr std::array<Ring, 2> kFillRings{{{-0.5f, 1}, {0.5f, 0}}};

}  // namespace

struct SdlCanvas::Impl {
  Impl(SDL_Renderer* r, const Assets& assets)
      : renderer(r), text(r, assets), images(r, assets), shapes(r), layers(r) {}

  // The corner goes through the letterbox's mapping while the size is only scaled: at scale 2, 100
  // by 40 becomes 200 by 80 wherever it lands.
  engine::Rect to_output(engine::Rect r) const {
    const engine::Vec2 p = letterbox.to_output({r.x, r.y});
    return {p.x, p.y, r.w * letterbox.scale, r.h * letterbox.scale};
  }

  void submit(SDL_Texture* texture = nullptr) {
    if (mesh.indices.empty()) return;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, texture, mesh.vertices.data(),
                       static_cast<int>(mesh.vertices.size()), mesh.indices.data(),
                       static_cast<int>(mesh.indices.size()));
    // Left in place, these triangles would be drawn again with the next picture's texture.
    mesh.clear();
  }

  // The radius is in canvas units and scaled here, but a width inside the profile must already be
  // in output pixels, as fill_shadow and stroke_rect pass it.
  void shape(engine::Rect r, float radius, EdgeProfile profile, engine::Color top,
             engine::Color bottom) {
    shapes.draw(to_output(r), radius * letterbox.scale, profile, top, bottom);
  }

  SDL_Renderer* renderer;
  Letterbox letterbox;
  TextRenderer text;
  ImageTextures images;
  ShapeTextures shapes;
  CanvasLayers layers;
  Mesh mesh;
};

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, const Assets& assets)
    : impl_(std::make_unique<Impl>(renderer, assets)) {}

// Defaulted here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
SdlCanvas::~SdlCanvas() = default;

void SdlCanvas::set_letterbox(Letterbox letterbox) {
  impl_->letterbox = letterbox;
}
const Letterbox& SdlCanvas::letterbox() const {
  return impl_->letterbox;
}

void SdlCanvas::retry_missing_images() {
  impl_->images.retry_missing();
}

// A helper added to Impl that holds textures must be listed here too, or it would go on drawing
// with ones the renderer has lost.
void SdlCanvas::drop_textures() {
  impl_->text.drop_textures();
  impl_->images.drop_textures();
  impl_->shapes.drop_textures();
  impl_->layers.drop_textures();
}

std::size_t SdlCanvas::images_decoded() const {
  return impl_->images.decoded();
}

void SdlCanvas::preload(const std::string& path) {
  (void)impl_->images.get(path);
}

void SdlCanvas::end_frame() {
  impl_->text.end_frame();
  impl_->images.end_frame();
}

void SdlCanvas::set_frame(int width, int height, engine::Color backdrop) {
  impl_->layers.set_frame({width, height}, {backdrop.r, backdrop.g, backdrop.b, backdrop.a});
}

// The width and height passed in are the window's; the frame's own size is asked of the layers.
void SdlCanvas::offer_window(int x, int y, int width, int height) {
  const SDL_Point size = impl_->layers.size();
  impl_->layers.offer_window({x, y, size.x, size.y}, {width, height});
}

bool SdlCanvas::went_to_window() const {
  return impl_->layers.went_to_window();
}

bool SdlCanvas::keeps_layers() const {
  return impl_->layers.on();
}

bool SdlCanvas::begin_layer(std::size_t index, bool unchanged) {
  return impl_->layers.begin(index, unchanged);
}

void SdlCanvas::end_layer(float opacity) {
  impl_->layers.end(opacity);
}

void SdlCanvas::layers_done(std::size_t count) {
  impl_->layers.keep(count);
}

void SdlCanvas::fill_rect(engine::Rect r, float radius, engine::Color c) {
  impl_->shape(r, radius, {EdgeProfile::Kind::fill}, c, c);
}

void SdlCanvas::fill_gradient(engine::Rect r, float radius, engine::Color top,
                              engine::Color bottom) {
  impl_->shape(r, radius, {EdgeProfile::Kind::fill}, top, bottom);
}

void SdlCanvas::fill_shadow(engine::Rect r, float radius, float blur, engine::Color c) {
  const float scale = impl_->letterbox.scale;
  const float spread = blur * scale;
  if (c.a == 0) return;
  // A ramp under one output pixel is drawn as a plain fill: blur 0.5 at scale 1.5 gives 0.75. The
  // fill takes the unscaled rectangle, as it does its own scaling.
  if (spread < 1) {
    fill_rect(r, radius, c);
    return;
  }
  // The edge of r sits in the middle of the ramp, as a blurred copy of r would look.
  impl_->shape(r, radius, {EdgeProfile::Kind::shadow, spread}, c, c);
}

void SdlCanvas::stroke_rect(engine::Rect r, float radius, float width, engine::Color c) {
  const float w = width * impl_->letterbox.scale;
  if (c.a == 0 || w <= 0) return;
  impl_->shape(r, radius, {EdgeProfile::Kind::stroke, w}, c, c);
}

// A square whose corner radius is half its side: centre (50, 50) with radius 10 fills 20 by 20
// from (40, 40).
void SdlCanvas::fill_circle(engine::Vec2 center, float radius, engine::Color c) {
  fill_rect({center.x - radius, center.y - radius, 2 * radius, 2 * radius}, radius, c);
}

void SdlCanvas::draw_image(const engine::Image& image, engine::Rect dst, float radius,
                           float opacity) {
  if (opacity <= 0 || dst.w <= 0 || dst.h <= 0) return;
  const engine::Rect out = impl_->to_output(dst);
  // Decoded at the size it is drawn at, in output pixels: sharp at any density, no larger.
  SDL_Texture* texture =
      impl_->images.get(image.path(), static_cast<int>(std::ceil(std::max(out.w, out.h))));
  if (texture == nullptr) return;
  // Opacity is capped before the narrowing cast: 1.2 would give 306, which wraps to 50 in eight
  // bits. An opacity of 0.5 rounds to 128.
  const auto alpha = static_cast<std::uint8_t>(std::lround(std::min(opacity, 1.0f) * 255));
  // Vertex colours multiply the texture's, so white keeps the picture's own colours and only alpha
  // has an effect.
  const engine::Color white{255, 255, 255, alpha};
  append_rounded(impl_->mesh, out, radius * impl_->letterbox.scale, kFillRings, true,
                 {white, white, out});
  impl_->submit(texture);
}

void SdlCanvas::draw_text(std::string_view text, const engine::TextStyle& style, engine::Rect box,
                          engine::Align align, engine::Vec2 scale, engine::Color c) {
  if (text.empty() || c.a == 0 || scale.x <= 0 || scale.y <= 0) return;
  // The scale argument is left out here, so it stretches the rendered line instead of asking for
  // another size. The floor of one pixel covers tiny windows.
  const int pixels =
      std::max(1, static_cast<int>(std::lround(style.size * impl_->letterbox.scale)));
  const RenderedText* line = impl_->text.render(text, style.font, pixels);
  if (line == nullptr) return;

  const engine::Rect out = impl_->to_output(box);
  const engine::Vec2 centre = out.center();
  const auto w = static_cast<float>(line->width);
  const auto h = static_cast<float>(line->height);
  float x = centre.x - w / 2;
  if (align == engine::Align::left) x = out.x;
  if (align == engine::Align::right) x = out.x + out.w - w;
  // Capital letters sit in the middle of the box; descenders hang below, as in print.
  const float y = centre.y - (static_cast<float>(line->ascent) - line->cap_height / 2);
  // Scaling is about the box's centre, not the text's edge: with the centre at 100, a line
  // starting at 60 starts at 40 when scaled by 1.5.
  const SDL_FRect dst{centre.x + (x - centre.x) * scale.x, centre.y + (y - centre.y) * scale.y,
                      w * scale.x, h * scale.y};

  SDL_Texture* texture = line->texture.get();
  // The texture keeps its colour and alpha between draws, so both are set each time.
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  SDL_RenderCopyF(impl_->renderer, texture, nullptr, &dst);
}

engine::Vec2 SdlCanvas::measure_text(std::string_view text, const engine::TextStyle& style) {
  // Measured at canvas size, never the output's, so layout is the same in every window and
  // in headless runs.
  const int pixels = std::max(1, static_cast<int>(std::lround(style.size)));
  // Text that cannot be measured counts as zero wide but one style size high, so its line keeps
  // its height in the layout.
  return impl_->text.measure(text, style.font, pixels).value_or(engine::Vec2{0, style.size});
}

}  // namespace platform
