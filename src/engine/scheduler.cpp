#include "engine/scheduler.hpp"

#include <algorithm>
#include <utility>

namespace engine {

void Scheduler::after(const Lifetime& owner, double seconds, Callback fn) {
  waits_.push_back({now_ + std::max(0.0, seconds), seq_++, owner.token(), std::move(fn)});
}

void Scheduler::next_frame(const Lifetime& owner, Callback fn) {
  next_frame_.push_back({now_, seq_++, owner.token(), std::move(fn)});
}

void Scheduler::add_ticker(const Lifetime& owner, Ticker fn, WakeTime wakes_at) {
  tickers_.push_back({owner.token(), std::move(fn), std::move(wakes_at)});
}

double Scheduler::next_due() const {
  if (!next_frame_.empty()) return now_;
  double due = kNever;
  for (const Wait& w : waits_) {
    if (!w.owner.expired()) due = std::min(due, w.due);
  }
  for (const Tick& t : tickers_) {
    if (t.owner.expired()) continue;
    if (!t.wakes_at) return now_;
    due = std::min(due, t.wakes_at());
  }
  return std::max(due, now_);
}

void Scheduler::advance(double dt) {
  ++frame_;
  now_ += dt;

  auto queued = std::exchange(next_frame_, {});
  for (auto& w : queued) {
    if (!w.owner.expired()) w.fn();
  }

  // Waits due this frame run in the order they fall due; a wait added by one of them for a
  // time already reached runs in this same frame.
  constexpr double kEpsilon = 1e-9;
  for (;;) {
    auto due = std::min_element(waits_.begin(), waits_.end(), [](const Wait& a, const Wait& b) {
      return a.due < b.due || (a.due == b.due && a.seq < b.seq);
    });
    if (due == waits_.end() || due->due > now_ + kEpsilon) break;
    Wait w = std::move(*due);
    waits_.erase(due);
    if (!w.owner.expired()) w.fn();
  }

  std::erase_if(tickers_, [](const Tick& t) { return t.owner.expired(); });
  const std::size_t count = tickers_.size();  // tickers added now start next frame
  for (std::size_t i = 0; i < count && i < tickers_.size(); ++i) {
    if (tickers_[i].owner.expired()) continue;
    auto fn = tickers_[i].fn;  // copy: the ticker may add others and reallocate
    fn(dt);
  }
}

// Timers and tweens measure from the scheduler's clock, so one started inside a frame's
// callbacks does not also count that frame's dt.
Timer::Timer(Scheduler& scheduler, double wait_time, bool one_shot)
    : scheduler_(&scheduler), wait_time_(wait_time), one_shot_(one_shot) {
  scheduler.add_ticker(
      lifetime_, [this](double) { tick(); },
      [this] { return running_ ? due_ : Scheduler::kNever; });
}

void Timer::start() {
  running_ = true;
  due_ = scheduler_->now() + wait_time_;
}

double Timer::time_left() const {
  return running_ ? std::max(0.0, due_ - scheduler_->now()) : 0;
}

void Timer::tick() {
  if (!running_ || scheduler_->now() + 1e-9 < due_) return;
  if (one_shot_) {
    running_ = false;
  } else {
    due_ += wait_time_;
  }
  timeout_.emit();
}

Tween::Tween(Scheduler& scheduler) : scheduler_(&scheduler) {
  scheduler.add_ticker(
      lifetime_, [this](double) { tick(); },
      [this] { return active_ ? scheduler_->now() : Scheduler::kNever; });
}

void Tween::start(Setter setter, float from, float to, double duration) {
  setter_ = std::move(setter);
  from_ = from;
  to_ = to;
  duration_ = duration;
  start_ = scheduler_->now();
  active_ = true;
  setter_(from_);
}

void Tween::tick() {
  if (!active_) return;
  const double elapsed = scheduler_->now() - start_;
  const double t = duration_ <= 0 ? 1.0 : std::min(1.0, elapsed / duration_);
  if (t >= 1.0 - 1e-9) {
    active_ = false;
    setter_(to_);
    finished_.emit();
    return;
  }
  setter_(static_cast<float>(from_ + (to_ - from_) * t));
}

}  // namespace engine
