#include "app/frame_loop.hpp"

#include <algorithm>
#include <cmath>

namespace app {

FrameLoop::FrameLoop(Session& session, LoopPlatform& platform, Options options)
    : session_(&session), platform_(&platform), options_(options), frame_start_(platform.now()) {}

FrameLoop::Outcome FrameLoop::frame(const std::vector<platform::WindowEvent>& events) {
  pass_time(platform_->now());
  Outcome outcome = Outcome::go_on;
  for (const platform::WindowEvent& e : events) {
    const Outcome o = handle(e);
    if (o == Outcome::quit || (o == Outcome::leave && outcome == Outcome::go_on)) outcome = o;
  }
  draw();
  const double playing = platform_->rest_sounds();
  sounds_end_ = platform_->now() + playing;
  return outcome;
}

void FrameLoop::pass_time(double start) {
  const double gap = std::max(0.0, start - frame_start_);
  frame_start_ = start;
  // While standing still no time passes: waits and fades go on from where they stopped.
  if (unfocused_ || background_) return;
  session_->stage().advance(slept_ ? gap : std::min(gap, kMaxStep));
}

FrameLoop::Outcome FrameLoop::handle(const platform::WindowEvent& e) {
  using Kind = platform::WindowEvent::Kind;
  engine::Stage& stage = session_->stage();
  switch (e.kind) {
    case Kind::pointer_down:
      stage.pointer_down(e.position);
      break;
    case Kind::pointer_up:
      stage.pointer_up(e.position);
      break;
    case Kind::back:
      if (!back_key()) return Outcome::leave;
      break;
    case Kind::key:
      if (!session_->tecla(e.tecla)) return Outcome::quit;
      break;
    case Kind::quit:
      return Outcome::quit;
    case Kind::focus_lost:
      // The sounds pause either way; the window also stands still.
      unfocused_ = options_.stand_still_unfocused;
      platform_->pause_sounds();
      break;
    case Kind::focus_gained:
      unfocused_ = false;
      if (!background_) platform_->resume_sounds();
      break;
    case Kind::paused:
      background_ = true;
      platform_->pause_sounds();
      break;
    case Kind::resumed:
      background_ = false;
      if (!unfocused_) platform_->resume_sounds();
      session_->reanudar();
      stage.invalidate();
      break;
    case Kind::redraw:
      stage.invalidate();
      break;
  }
  return Outcome::go_on;
}

bool FrameLoop::back_key() {
  return platform_->advert_back_key() || session_->tecla_atras();
}

void FrameLoop::draw() {
  engine::Stage& stage = session_->stage();
  bool drew = false;
  if (!platform_->in_background() && stage.frame_changed(platform_->canvas())) {
    drew = true;
    platform_->present([&](engine::Canvas& canvas) { stage.draw_frame(canvas); }, stage.damage());
  }
  // One picture per frame that drew nothing, so no frame carries more than its own work.
  if (!drew && platform_->prefetch_pending()) platform_->prefetch_one();
}

double FrameLoop::sleep_for() {
  const double now = platform_->now();
  const double next_slot = std::max(0.0, frame_start_ + kFramePeriod - now);
  if (unfocused_ || background_) {
    slept_ = true;
    return HUGE_VAL;
  }
  const engine::Stage& stage = session_->stage();
  const engine::Scheduler& scheduler = session_->scheduler();
  // Pictures waiting to be decoded ahead keep the loop turning at the frame rate.
  const double idle_for = platform_->prefetch_pending() ? 0.0 : stage.next_due() - scheduler.now();
  if (idle_for <= 0) {
    slept_ = false;
    return next_slot;
  }
  slept_ = true;
  // The game's clock stands at this frame's start; the sound's end is on the loop's own.
  const double due = std::min(frame_start_ + idle_for, sounds_end_);
  return std::max(next_slot, due - now);
}

}  // namespace app
