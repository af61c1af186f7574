/*
 * Runs the frame cycle over one tree: advance moves time and lays out, frame_changed records the
 * drawing and compares it with the last one, and draw_frame plays that record and makes it the new
 * baseline. Presses go to the node hit, which is held until release.
 */
#include "engine/stage.hpp"

#include <cmath>
#include <utility>

namespace engine {

Stage::Stage(Scheduler& scheduler) : scheduler_(&scheduler) {
  root_.set_rect({0, 0, kCanvasSize.x, kCanvasSize.y});
}

void Stage::advance(double dt) {
  // Swept before callbacks run, so a node they queue lasts until the next frame.
  if (root_.sweep_removed() > 0) removed_ = true;
  scheduler_->advance(dt);
  layout();
}

double Stage::next_due() const {
  return root_.has_queued_removal() ? scheduler_->now() : scheduler_->next_due();
}

void Stage::advance_for(double seconds) {
  // Rounds to whole frames: 0.01 s is 0.6 of a frame and runs one.
  const auto frames = std::llround(seconds * kFrameRate);
  for (long long i = 0; i < frames; ++i) advance(1.0 / kFrameRate);
}

void Stage::layout() {
  root_.update_layout({0, 0});
}

void Stage::draw(Canvas& canvas) {
  layout();
  root_.draw_tree(canvas, 1);
}

bool Stage::frame_changed(Canvas& measurer) {
  layout();
  frame_.begin(measurer);
  root_.draw_tree(frame_, 1);
  if (!invalidated_ && !removed_ && frame_ == last_frame_) return false;
  damage_ = invalidated_ ? std::nullopt : frame_.damage_since(last_frame_);
  return true;
}

void Stage::draw_frame(Canvas& canvas) {
  // Kept layers count only while nothing made what they show stale.
  frame_.play(canvas, invalidated_ ? nullptr : &last_frame_);
  std::swap(frame_, last_frame_);
  invalidated_ = false;
  removed_ = false;
}

void Stage::pointer_down(Vec2 p) {
  layout();
  held_ = root_.hit_test(p);
  if (held_ == nullptr) return;
  // Lets pointer_up detect that the node died while held.
  held_alive_ = held_->lifetime().token();
  held_->pointer_down(p);
}

void Stage::pointer_up(Vec2 p) {
  Node* target = held_;
  held_ = nullptr;
  if (target == nullptr || held_alive_.expired()) return;
  layout();
  target->pointer_up(p, target->is_visible_in_tree() && target->touch_rect().contains(p));
}

}  // namespace engine
