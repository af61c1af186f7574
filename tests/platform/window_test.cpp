/*
 * Drives a window through SDL's event queue and checks what poll() makes of it: pointer positions,
 * keys, focus and application state. The fixture opens a window, notes its id and size and empties
 * the queue, so each test sees only the events it pushes itself. Helpers build raw SDL events,
 * poll() turns them into window events in the order pushed, and present() and placement() show the
 * state that polling leaves behind.
 */
#include "platform/window.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/letterbox.hpp"
#include "platform_fixture.hpp"

namespace {

using Kind = platform::WindowEvent::Kind;

// A real window under SDL's dummy video driver: input pushed as SDL events comes out of
// poll() in canvas coordinates, through the same path as a player's touches.
class WindowTest : public platform_test::PlatformTest {
 protected:
  void SetUp() override {
    window_ = std::make_unique<platform::Window>(assets_);
    id_ = window_->id();
    // Read back from the window rather than assumed, as the opening size is the window's own
    // choice.
    width_ = static_cast<int>(window_->size().x);
    height_ = static_cast<int>(window_->size().y);
    (void)window_->poll();  // drop whatever the window's creation queued
  }

  // x and y are in window coordinates. The defaults describe an ordinary left button; which tells
  // a real mouse from one that SDL makes up from touches.
  void push_mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = id_;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }

  // SDL gives finger positions as fractions of the window, 0 to 1, unlike the mouse's window
  // coordinates.
  void push_finger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.windowID = id_;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  }

  // For events that concern the whole application and so carry no window id.
  void push(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
  }

  // Where a window point should land on the 720 by 1280 canvas. The same size is passed twice, so
  // the only scaling is from window to canvas.
  engine::Vec2 expected(float wx, float wy) const {
    return platform::window_to_canvas({wx, wy}, {float(width_), float(height_)},
                                      {float(width_), float(height_)}, {720, 1280});
  }

  // Held by pointer so that a test can close it before opening windows of its own.
  std::unique_ptr<platform::Window> window_;
  Uint32 id_ = 0;
  int width_ = 0;
  int height_ = 0;
};

TEST_F(WindowTest, OpensAtPortraitProportions) {
  EXPECT_GT(width_, 0);
  // 16 / 9 is about 1.778; the tolerance leaves room for sizes rounded to whole pixels.
  EXPECT_NEAR(static_cast<double>(height_) / width_, 16.0 / 9.0, 0.02);
}

TEST_F(WindowTest, MouseAndFingerPressesArriveInCanvasCoordinates) {
  push_mouse(SDL_MOUSEBUTTONDOWN, width_ / 2, height_ / 4);
  push_mouse(SDL_MOUSEBUTTONUP, width_ / 2, height_ / 4);
  push_finger(SDL_FINGERDOWN, 0.25f, 0.75f);
  push_finger(SDL_FINGERUP, 0.25f, 0.75f);
  const auto events = window_->poll();
  // An ASSERT, because the lines below index into the list.
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].kind, Kind::pointer_down);
  EXPECT_EQ(events[1].kind, Kind::pointer_up);
  EXPECT_EQ(events[2].kind, Kind::pointer_down);
  EXPECT_EQ(events[3].kind, Kind::pointer_up);
  // Divided as integers first, exactly as in the pushed event, so an odd size does not shift the
  // expected point by half a pixel.
  const engine::Vec2 mouse = expected(float(width_ / 2), float(height_ / 4));
  EXPECT_NEAR(events[0].position.x, mouse.x, 0.01);
  EXPECT_NEAR(events[0].position.y, mouse.y, 0.01);
  const engine::Vec2 finger = expected(0.25f * width_, 0.75f * height_);
  EXPECT_NEAR(events[2].position.x, finger.x, 0.01);
  EXPECT_NEAR(events[2].position.y, finger.y, 0.01);
  // Near the canvas's own proportions, so within a few canvas pixels of the naive mapping.
  EXPECT_NEAR(events[2].position.x, 180, 4);
  // 0.25 of 720 is 180 and 0.75 of 1280 is 960.
  EXPECT_NEAR(events[2].position.y, 960, 4);
}

TEST_F(WindowTest, TouchEchoesAndOtherButtonsAreIgnored) {
  // SDL_TOUCH_MOUSEID marks mouse events that SDL makes from touches. The finger events already
  // report those, so passing both on would press twice for one touch.
  push_mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID);
  push_mouse(SDL_MOUSEBUTTONUP, 10, 10, SDL_TOUCH_MOUSEID);
  push_mouse(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT);
  EXPECT_TRUE(window_->poll().empty());
}

TEST_F(WindowTest, BackKeyQuitAndBackgroundAreReported) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.windowID = id_;
  // Only the scancode is set and the key symbol stays 0, so Back has to be recognised by its
  // scancode.
  key.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  SDL_PushEvent(&key);
  push(SDL_APP_WILLENTERBACKGROUND);
  const auto first = window_->poll();
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].kind, Kind::back);
  EXPECT_EQ(first[1].kind, Kind::paused);
  EXPECT_TRUE(window_->in_background());

  int drawn = 0;
  // The background state was set by poll(), not by the push, so present() must come after polling
  // to skip the drawing.
  window_->present([&](engine::Canvas&) { ++drawn; });
  EXPECT_EQ(drawn, 0);  // no drawing while in the background

  push(SDL_APP_DIDENTERFOREGROUND);
  push(SDL_QUIT);
  const auto second = window_->poll();
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second[0].kind, Kind::resumed);
  EXPECT_EQ(second[1].kind, Kind::quit);
  // Back in the foreground the callback runs again, even though a quit has just been reported:
  // quitting is left to the caller.
  window_->present([&](engine::Canvas& c) {
    ++drawn;
    c.fill_rect({0, 0, 720, 1280}, 0, {255, 255, 255, 255});
  });
  EXPECT_EQ(drawn, 1);
}

// The scancode is derived from the symbol, so the event is consistent whichever of the two the
// window reads.
void push_key(Uint32 id, SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.windowID = id;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  SDL_PushEvent(&e);
}

void push_window_event(Uint32 id, SDL_WindowEventID what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = id;
  e.window.event = what;
  SDL_PushEvent(&e);
}

TEST_F(WindowTest, KeysReachTheGameButTheDesktopsShortcutsAndRepeatsDoNot) {
  using Tipo = pictolex::Tecla::Tipo;
  push_key(id_, SDLK_c);
  push_key(id_, SDLK_c, KMOD_LCTRL);    // the desktop's copy, not a letter
  push_key(id_, SDLK_c, KMOD_NONE, 1);  // a held key types once
  push_key(id_, SDLK_a, KMOD_LSHIFT);   // Shift still types the letter
  push_key(id_, SDLK_BACKSPACE);
  push_key(id_, SDLK_SPACE);
  push_key(id_, SDLK_ESCAPE);
  push_key(id_, SDLK_TAB);
  const auto events = window_->poll();
  // Eight presses go in and five come out: C, A, Backspace, Space and Escape. The Ctrl press, the
  // repeat and Tab are dropped.
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[0].kind, Kind::key);
  EXPECT_EQ(events[0].tecla.tipo, Tipo::letra);
  EXPECT_EQ(events[0].tecla.letra, 'C');
  EXPECT_EQ(events[1].tecla.letra, 'A');
  EXPECT_EQ(events[2].tecla.tipo, Tipo::borrar);
  EXPECT_EQ(events[3].tecla.tipo, Tipo::aceptar);
  // Escape arrives as the same kind of event as the Back key, not as a key carrying a tecla.
  EXPECT_EQ(events[4].kind, Kind::back);
}

TEST_F(WindowTest, FocusIsReportedBothWays) {
  push_window_event(id_, SDL_WINDOWEVENT_FOCUS_LOST);
  push_window_event(id_, SDL_WINDOWEVENT_FOCUS_GAINED);
  const auto events = window_->poll();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, Kind::focus_lost);
  EXPECT_EQ(events[1].kind, Kind::focus_gained);
}

TEST_F(WindowTest, F11TogglesFullScreenAndThePlaceToReturnToIsKept) {
  const platform::WindowPlacement before = window_->placement();
  EXPECT_FALSE(before.fullscreen);
  EXPECT_EQ(before.w, width_);
  EXPECT_EQ(before.h, height_);
  push_key(id_, SDLK_F11);
  // The switch happens inside poll(), which reports nothing to the game, so placement() is only
  // worth reading after it.
  EXPECT_TRUE(window_->poll().empty());  // the window's own key
  const platform::WindowPlacement full = window_->placement();
  EXPECT_TRUE(full.fullscreen);
  // While full screen, w and h still describe the ordinary window, so saving the placement now
  // does not lose its size.
  EXPECT_EQ(full.w, before.w);  // the window it will come back to
  EXPECT_EQ(full.h, before.h);
  push_key(id_, SDLK_F11);
  (void)window_->poll();
  EXPECT_FALSE(window_->placement().fullscreen);
}

TEST_F(WindowTest, OpensWhereItWasLeft) {
  // Closes the fixture's window first, so that the next one opens on its own.
  window_.reset();
  platform::Window again(assets_, platform::WindowPlacement{0, 0, 400, 700, false});
  EXPECT_EQ(again.size().x, 400);
  EXPECT_EQ(again.size().y, 700);
  // Smaller than the smallest window: the smallest.
  platform::Window tiny(assets_, platform::WindowPlacement{0, 0, 20, 30, false});
  // Each side is raised to its own minimum: 20 and 30 are both too small.
  EXPECT_EQ(tiny.size().x, platform::Window::kMinWidth);
  EXPECT_EQ(tiny.size().y, platform::Window::kMinHeight);
  // Off every display (a monitor since unplugged): placed anew, at the usual size.
  platform::Window lost(assets_, platform::WindowPlacement{90000, 90000, 400, 700, false});
  // The shape alone already rules out the saved size: 700 / 400 is 1.75, which is 0.028 away from
  // 16 / 9 and outside the tolerance.
  EXPECT_NEAR(lost.size().y / lost.size().x, 16.0 / 9.0, 0.02);
  EXPECT_NE(lost.size().x, 400);
}

}  // namespace
