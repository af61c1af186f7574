// The programs' frame loop driven as a window drives it, with a scripted window on a fake
// clock: the loop sleeps as long as it asks (or until scripted input), each frame it presents
// is kept as drawn, and drawing costs time. What a player sees is read off those frames.
#include "app/frame_loop.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "game/casilla.hpp"
#include "game/estilo.hpp"
#include "model/reglas.hpp"
#include "platform/scratch_dir.hpp"
#include "support/game_harness.hpp"
#include "support/recording_canvas.hpp"

namespace {

using Kind = platform::WindowEvent::Kind;
using test_support::DrawCall;
using test_support::RecordingCanvas;

class ScriptedWindow final : public app::LoopPlatform {
 public:
  struct Shown {
    double at;
    RecordingCanvas frame;
  };

  double t = 1000;      // the fake clock
  double work = 0.004;  // what drawing and presenting a frame takes
  double late = 0;      // how much later than asked the system wakes the loop
  std::vector<Shown> shown;

  double now() override { return t; }
  bool in_background() override { return false; }
  engine::Canvas& canvas() override { return measurer_; }
  void present(const std::function<void(engine::Canvas&)>& draw,
               const std::optional<engine::Rect>& /*damage*/) override {
    Shown s{t, {}};
    draw(s.frame);  // the whole frame, as the screen shows it
    shown.push_back(std::move(s));
    t += work;
  }
  bool prefetch_pending() override { return false; }
  void prefetch_one() override {}
  void pause_sounds() override {}
  void resume_sounds() override {}
  double rest_sounds() override { return HUGE_VAL; }
  bool advert_back_key() override { return false; }

  // The frame on screen at time `at`.
  [[nodiscard]] const RecordingCanvas& on_screen(double at) const {
    const Shown* last = nullptr;
    for (const Shown& s : shown) {
      if (s.at <= at) last = &s;
    }
    if (last == nullptr) throw std::runtime_error("nothing shown yet");
    return last->frame;
  }

 private:
  RecordingCanvas measurer_;
};

struct Input {
  double at;
  platform::WindowEvent event;
};

// Turns the loop as a program does until the fake clock reaches `until`: sleep as long as the
// loop asks, or until the next scripted input, then one frame with the input due. Returns how
// many frames ran.
int run(app::FrameLoop& loop, ScriptedWindow& w, std::deque<Input>& input, double until) {
  int frames = 0;
  for (;;) {
    double wake = w.t + loop.sleep_for() + w.late;
    if (!input.empty()) wake = std::min(wake, std::max(w.t, input.front().at));
    if (wake > until) {
      w.t = std::max(w.t, until);
      return frames;
    }
    w.t = std::max(w.t, wake);
    std::vector<platform::WindowEvent> events;
    while (!input.empty() && input.front().at <= w.t) {
      events.push_back(input.front().event);
      input.pop_front();
    }
    static_cast<void>(loop.frame(events));
    ++frames;
  }
}

platform::WindowEvent key(char l) {
  platform::WindowEvent e{Kind::key};
  e.tecla = {pictolex::Tecla::Tipo::letra, l};
  return e;
}

// The faces of the answer boxes drawn red, as the wrong word shows them.
std::vector<engine::Rect> red_faces(const RecordingCanvas& frame) {
  std::vector<engine::Rect> out;
  for (const DrawCall& c : frame.calls()) {
    if (c.kind == DrawCall::Kind::fill_rect && c.color == pictolex::estilo::kRojo) {
      out.push_back(c.rect);
    }
  }
  return out;
}

// A level in play, then the loop takes over after a long while with nothing happening.
class FrameLoopInPlay : public ::testing::Test {
 protected:
  FrameLoopInPlay() : game_(test_support::catalogo_en_fila({"CAT", "DOG", "SUN"})) {}

  void idle(double seconds) {
    const int frames = run(loop_, window_, input_, window_.t + seconds);
    // A level left alone does not wake the loop frame after frame.
    EXPECT_LT(frames, 5) << "frames while idle for " << seconds << " s";
  }
  void at_once(const std::vector<platform::WindowEvent>& events) {
    for (const auto& e : events) input_.push_back({window_.t, e});
  }
  void run_to(double t) { run(loop_, window_, input_, t); }

  test_support::GameHarness game_;
  ScriptedWindow window_;
  app::FrameLoop loop_{game_.session(), window_, {}};
  std::deque<Input> input_;
};

TEST_F(FrameLoopInPlay, AWrongWordAfterALongIdleShakesRedFromItsFirstFrameAndSettles) {
  idle(120);
  const double t0 = window_.t;
  at_once({key('T'), key('A'), key('C')});
  run_to(t0 + 2);
  // At rest: where the boxes' faces are, none of them red.
  const RecordingCanvas& settled = window_.on_screen(t0 + 2);
  EXPECT_TRUE(red_faces(settled).empty());
  const engine::Rect rest = game_.casillas().front()->global_rect();

  const auto first_red_x = [&](double t) {
    const auto red = red_faces(window_.on_screen(t));
    EXPECT_EQ(red.size(), 3u) << "red boxes at +" << t - t0 << " s";
    return red.empty() ? rest.x : red.front().x;
  };
  const double x1 = first_red_x(t0 + 0.05);
  const double x2 = first_red_x(t0 + 0.2);
  EXPECT_GT(std::abs(x1 - rest.x), 3) << "shifted at +0.05 s";
  EXPECT_GT(std::abs(x2 - x1), 3) << "still moving at +0.2 s";
  EXPECT_TRUE(red_faces(window_.on_screen(t0 + 0.5)).empty()) << "settled by +0.5 s";
}

TEST_F(FrameLoopInPlay, ALetterTypedAfterALongIdlePopsIntoItsBox) {
  idle(90);
  const double t0 = window_.t;
  at_once({key('C')});
  run_to(t0 + 0.5);
  const auto box_letter_scale = [&](double t) {
    float smallest = 2;
    for (const DrawCall& c : window_.on_screen(t).texts("C"))
      smallest = std::min(smallest, c.scale.x);
    return smallest;
  };
  const float half_way = box_letter_scale(t0 + pictolex::reglas::kEntrar / 2);
  EXPECT_GT(half_way, pictolex::reglas::kEscalaEntrar);
  EXPECT_LT(half_way, 0.9f);
  EXPECT_FLOAT_EQ(box_letter_scale(t0 + 0.2), 1.0f);
}

// The back key from the level fades the menu in over a quarter of a second, at the frame rate
// even when each frame takes most of its period to draw: frames are paced from their start.
TEST_F(FrameLoopInPlay, AFadeAfterALongIdlePlaysAtTheFrameRate) {
  idle(60);
  window_.work = 0.011;
  const double t0 = window_.t;
  at_once({{Kind::back}});
  run_to(t0 + 1);
  const auto play_alpha = [&](double t) {
    const auto texts = window_.on_screen(t).texts("PLAY");
    return texts.empty() ? 0 : static_cast<int>(texts.front().color.a);
  };
  EXPECT_GT(play_alpha(t0 + 0.1), 40);
  EXPECT_LT(play_alpha(t0 + 0.1), 200);
  EXPECT_EQ(play_alpha(t0 + 0.5), 255);
  int frames = 0;
  for (const auto& s : window_.shown) {
    if (s.at > t0 && s.at < t0 + pictolex::reglas::kFundido) ++frames;
  }
  EXPECT_GE(frames, 13) << "frames of the fade (60 a second would be 15)";
}

// The splash ends on time and the menu comes with no input at all, however the splash's timer
// falls between two frames and however late the system wakes the loop.
class SplashUnderTheLoop : public ::testing::TestWithParam<std::tuple<double, double>> {};

TEST_P(SplashUnderTheLoop, EndsOnTimeWithNoInput) {
  const auto [late, work] = GetParam();
  test_support::FakeSoundBank sounds{0.05};
  test_support::FakeImageStore images;
  sim::EventLog log;
  sim::ScriptedAdService ads{log};
  sim::LoggingUrlOpener urls{log};
  test_support::ScratchDir dir;
  const pictolex::Ajustes ajustes;
  app::Session session({sounds,
                        images,
                        ads,
                        urls,
                        dir.path(),
                        "Test1Pass2Wd",
                        platform::KdfCost::minimum(),
                        [] { return std::uint64_t{1}; },
                        7u,
                        ajustes,
                        {}});
  session.iniciar(test_support::catalogo_en_fila({"CAT", "DOG"}));
  ScriptedWindow window;
  window.late = late;
  window.work = work;
  app::FrameLoop loop(session, window, {});
  std::deque<Input> none;
  const double t0 = window.t;
  run(loop, window, none, t0 + ajustes.periodo_logo + 0.1);
  EXPECT_EQ(session.logo(), nullptr);
  const RecordingCanvas& last = window.on_screen(window.t);
  EXPECT_TRUE(last.texts("TOLVANE").empty()) << "the splash is still on screen";
  EXPECT_FALSE(last.texts("PLAY").empty()) << "the menu is not on screen";
}

INSTANTIATE_TEST_SUITE_P(TimerPhases, SplashUnderTheLoop,
                         ::testing::Combine(::testing::Values(0.0, 0.003, 0.0083, 0.0125, 0.016),
                                            ::testing::Values(0.002, 0.011)));

}  // namespace
