#include "platform/window.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/stage.hpp"
#include "platform/keyboard.hpp"
#include "platform/letterbox.hpp"
#include "platform/letterbox_bars.hpp"
#include "platform/sdl_canvas.hpp"
#include "platform/sdl_handles.hpp"

namespace platform {

namespace {

constexpr engine::Vec2 kCanvas = engine::Stage::kCanvasSize;

// About 85% of the display's usable height at the canvas's 9:16, within its width too.
SDL_Point initial_size() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) return {540, 960};
  int h = static_cast<int>(usable.h * 0.85);
  int w = h * 9 / 16;
  if (w > usable.w) {
    w = static_cast<int>(usable.w * 0.85);
    h = w * 16 / 9;
  }
  return {std::max(w, 180), std::max(h, 320)};
}

// A stored place counts only while the middle of its title bar is on some display (a monitor
// may have gone since).
bool on_a_display(const WindowPlacement& p) {
  const SDL_Point probe{p.x + p.w / 2, p.y + 8};
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect bounds{};
    if (SDL_GetDisplayUsableBounds(i, &bounds) == 0 && SDL_PointInRect(&probe, &bounds))
      return true;
  }
  return false;
}

constexpr Uint16 kGameModifiers = KMOD_CTRL | KMOD_ALT | KMOD_GUI;

RendererHandle make_renderer(SDL_Window* window) {
  RendererHandle r(
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
  if (!r) r.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
  return r;
}

}  // namespace

struct Window::Impl {
  Impl(const Assets& assets, const std::optional<WindowPlacement>& placement) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    const SDL_Point size = initial_size();
    SDL_Rect place{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y};
    if (placement && on_a_display(*placement)) {
      place = {placement->x, placement->y, std::max(placement->w, Window::kMinWidth),
               std::max(placement->h, Window::kMinHeight)};
    }
    // Drawn at the display's own pixel density: the canvas is scaled to the drawable's pixels.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#if defined(__ANDROID__)
    flags |= SDL_WINDOW_FULLSCREEN;
#endif
    window.reset(SDL_CreateWindow("Pictolex", place.x, place.y, place.w, place.h, flags));
    if (!window) throw std::runtime_error(std::string("SDL_CreateWindow: ") + SDL_GetError());
    SDL_GetWindowPosition(window.get(), &requested.x, &requested.y);
    SDL_SetWindowMinimumSize(window.get(), Window::kMinWidth, Window::kMinHeight);
#if !defined(__ANDROID__)
    if (placement && placement->fullscreen) set_fullscreen(true);
#endif
    renderer = make_renderer(window.get());
    if (!renderer) throw std::runtime_error(std::string("SDL_CreateRenderer: ") + SDL_GetError());
    canvas = std::make_unique<SdlCanvas>(renderer.get(), assets);
  }

  engine::Vec2 window_size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window.get(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
  }

  engine::Vec2 output_size() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer.get(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
  }

  // Full screen as asked for: SDL's own flags and sizes trail the switch by a few events.
  bool fullscreen = false;

  void set_fullscreen(bool on) {
    if (on == fullscreen) return;
    if (on) windowed = current_place();
    fullscreen = on;
    SDL_SetWindowFullscreen(window.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!on) {
      // Back to the window it was, not one the size of the screen.
      SDL_SetWindowSize(window.get(), windowed.w, windowed.h);
      SDL_SetWindowPosition(window.get(), windowed.x, windowed.y);
    }
  }

  // Where the window is, as it would be asked for: a window manager may put the frame where
  // the window was asked to be and report the inside, or the other way about. The difference
  // is taken once the window is first shown, and the place is kept as it was asked for, so
  // a window made again at a stored place opens just where it was.
  WindowPlacement current_place() const {
    WindowPlacement p;
    SDL_GetWindowPosition(window.get(), &p.x, &p.y);
    SDL_GetWindowSize(window.get(), &p.w, &p.h);
    p.x -= frame_offset.x;
    p.y -= frame_offset.y;
    return p;
  }
  void shown() {
    if (offset_known || fullscreen) return;
    offset_known = true;
    int x = 0, y = 0;
    SDL_GetWindowPosition(window.get(), &x, &y);
    frame_offset = {x - requested.x, y - requested.y};
  }

  engine::Vec2 to_canvas(engine::Vec2 window_point) const {
    return window_to_canvas(window_point, window_size(), output_size(), kCanvas);
  }

  WindowHandle window;
  RendererHandle renderer;
  std::unique_ptr<SdlCanvas> canvas;
  TextureHandle frame;  // the canvas at output size, kept between frames
  SDL_Point frame_size{0, 0};
  bool frame_stale = false;  // the last frame went straight to the window
  bool background = false;
  WindowPlacement windowed;      // the window to return to, while full screen
  SDL_Point requested{0, 0};     // where the window was asked to be
  SDL_Point frame_offset{0, 0};  // where it is reported, less where it was asked to be
  bool offset_known = false;
};

Window::Window(const Assets& assets, const std::optional<WindowPlacement>& placement)
    : impl_(std::make_unique<Impl>(assets, placement)) {}

void Window::toggle_fullscreen() {
  impl_->set_fullscreen(!impl_->fullscreen);
}

WindowPlacement Window::placement() const {
  WindowPlacement p = impl_->fullscreen ? impl_->windowed : impl_->current_place();
  p.fullscreen = impl_->fullscreen;
  return p;
}

Window::~Window() = default;

void Window::retry_missing_pictures() {
  impl_->canvas->retry_missing_images();
}

bool Window::in_background() const {
  return impl_->background;
}

engine::Vec2 Window::size() const {
  return impl_->window_size();
}

std::uint32_t Window::id() const {
  return SDL_GetWindowID(impl_->window.get());
}

engine::Canvas& Window::canvas() {
  return *impl_->canvas;
}

void Window::preload(const std::string& path) {
  impl_->canvas->preload(path);
}

std::vector<WindowEvent> Window::poll() {
  std::vector<WindowEvent> out;
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) translate(e, out);
  return out;
}

std::vector<WindowEvent> Window::wait(int timeout_ms) {
  std::vector<WindowEvent> out;
  SDL_Event e;
  const int got = timeout_ms < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, timeout_ms);
  if (got != 0) translate(e, out);
  while (SDL_PollEvent(&e) != 0) translate(e, out);
  return out;
}

void Window::translate(const SDL_Event& e, std::vector<WindowEvent>& out) {
  using Kind = WindowEvent::Kind;
  switch (e.type) {
    case SDL_QUIT:
      out.push_back({Kind::quit});
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) out.push_back({Kind::quit});
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) out.push_back({Kind::focus_lost});
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) out.push_back({Kind::focus_gained});
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED) impl_->shown();
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
          e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          e.window.event == SDL_WINDOWEVENT_RESTORED) {
        out.push_back({Kind::redraw});
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches also arrive as fingers; their mouse echoes would press twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      out.push_back(
          {e.type == SDL_MOUSEBUTTONDOWN ? Kind::pointer_down : Kind::pointer_up,
           impl_->to_canvas({static_cast<float>(e.button.x), static_cast<float>(e.button.y)})});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP: {
      const engine::Vec2 size = impl_->window_size();
      out.push_back({e.type == SDL_FINGERDOWN ? Kind::pointer_down : Kind::pointer_up,
                     impl_->to_canvas({e.tfinger.x * size.x, e.tfinger.y * size.y})});
      break;
    }
    case SDL_KEYDOWN: {
      if (e.key.repeat != 0) break;
      if (e.key.keysym.scancode == SDL_SCANCODE_AC_BACK ||
          e.key.keysym.scancode == SDL_SCANCODE_ESCAPE) {
        out.push_back({Kind::back});
        break;
      }
      if (toggles_fullscreen(e.key.keysym.sym)) {
        toggle_fullscreen();
        break;
      }
      // Ctrl+A and the like are the desktop's, not a letter typed.
      if ((e.key.keysym.mod & kGameModifiers) != 0) break;
      if (const auto tecla = tecla_for(e.key.keysym.sym);
          tecla && tecla->tipo != pictolex::Tecla::Tipo::atras) {
        WindowEvent k{Kind::key};
        k.tecla = *tecla;
        out.push_back(k);
      }
      break;
    }
    case SDL_APP_TERMINATING:
      out.push_back({Kind::quit});
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      impl_->background = true;
      out.push_back({Kind::paused});
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      impl_->background = false;
      out.push_back({Kind::resumed});
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      // The renderer lost its textures; they are made again when next drawn.
      impl_->canvas->drop_textures();
      out.push_back({Kind::redraw});
      break;
    default:
      break;
  }
}

void Window::present(const std::function<void(engine::Canvas&)>& draw,
                     const std::optional<engine::Rect>& damage) {
  if (impl_->background) return;
  SDL_Renderer* r = impl_->renderer.get();
  const engine::Vec2 output = impl_->output_size();
  const Letterbox box = fit_canvas(output, kCanvas);
  const SDL_Point size{std::max(1, static_cast<int>(std::lround(kCanvas.x * box.scale))),
                       std::max(1, static_cast<int>(std::lround(kCanvas.y * box.scale)))};
  bool whole = !damage || impl_->frame_stale;
  impl_->frame_stale = false;
  if (!impl_->frame || impl_->frame_size.x != size.x || impl_->frame_size.y != size.y) {
    impl_->frame.reset(
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.x, size.y));
    impl_->frame_size = size;
    whole = true;
  }
  SDL_Texture* frame = impl_->frame.get();
  if (frame == nullptr || SDL_SetRenderTarget(r, frame) != 0) {
    impl_->frame.reset();
    present_directly(draw, box);
    return;
  }
  impl_->canvas->set_letterbox({box.scale, {0, 0}});
  impl_->canvas->set_frame(size.x, size.y, kBackdrop);
  SDL_SetRenderDrawColor(r, kBackdrop.r, kBackdrop.g, kBackdrop.b, kBackdrop.a);
  const SDL_Rect dst{static_cast<int>(std::lround(box.offset.x)),
                     static_cast<int>(std::lround(box.offset.y)), size.x, size.y};
  if (whole) {
    SDL_RenderSetClipRect(r, nullptr);
    SDL_RenderClear(r);
    // A fade's frame is a blend of kept layers: straight onto the window, one copy less.
    impl_->canvas->offer_window(dst.x, dst.y, static_cast<int>(std::lround(output.x)),
                                static_cast<int>(std::lround(output.y)));
    draw(*impl_->canvas);
    if (impl_->canvas->went_to_window()) {
      impl_->frame_stale = true;  // what it holds is older than the window's
      SDL_RenderPresent(r);
      impl_->canvas->end_frame();
      return;
    }
  } else {
    // Whole output pixels around the damage; what lies outside is left as it was.
    const int x0 = std::max(0, static_cast<int>(std::floor(damage->x * box.scale)));
    const int y0 = std::max(0, static_cast<int>(std::floor(damage->y * box.scale)));
    const int x1 =
        std::min(size.x, static_cast<int>(std::ceil((damage->x + damage->w) * box.scale)));
    const int y1 =
        std::min(size.y, static_cast<int>(std::ceil((damage->y + damage->h) * box.scale)));
    if (x1 > x0 && y1 > y0) {
      const SDL_Rect clip{x0, y0, x1 - x0, y1 - y0};
      SDL_RenderSetClipRect(r, &clip);
      SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
      SDL_RenderFillRect(r, &clip);
      draw(*impl_->canvas);
    }
  }
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderTarget(r, nullptr);

  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawColor(r, kBackdrop.r, kBackdrop.g, kBackdrop.b, kBackdrop.a);
  SDL_RenderClear(r);
  SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(r, frame, nullptr, &dst);
  fill_bars_from_edges(
      r, frame, dst,
      {static_cast<int>(std::lround(output.x)), static_cast<int>(std::lround(output.y))});
  SDL_RenderPresent(r);
  impl_->canvas->end_frame();
}

// Without a texture to keep the canvas in, every frame is drawn whole onto the window.
void Window::present_directly(const std::function<void(engine::Canvas&)>& draw,
                              const Letterbox& box) {
  SDL_Renderer* r = impl_->renderer.get();
  impl_->canvas->set_letterbox(box);
  impl_->canvas->set_frame(0, 0, kBackdrop);
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawColor(r, kBackdrop.r, kBackdrop.g, kBackdrop.b, kBackdrop.a);
  SDL_RenderClear(r);
  // Whatever spills past the canvas (a shadow, a slide-in) stays out of the bars.
  const engine::Vec2 top_left = box.to_output({0, 0});
  const engine::Vec2 bottom_right = box.to_output(kCanvas);
  const SDL_Rect clip{static_cast<int>(std::lround(top_left.x)),
                      static_cast<int>(std::lround(top_left.y)),
                      static_cast<int>(std::lround(bottom_right.x - top_left.x)),
                      static_cast<int>(std::lround(bottom_right.y - top_left.y))};
  SDL_RenderSetClipRect(r, &clip);
  draw(*impl_->canvas);
  SDL_RenderPresent(r);
  impl_->canvas->end_frame();
}

}  // namespace platform
