// Time for the whole game: waits that continue a handler later, next-frame calls, per-frame
// tickers, timers and tweens, all driven by advance(dt) from the frame loop.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/signal.hpp"

namespace engine {

// Anything that can own waits: when the token dies, its pending callbacks are dropped.
class Lifetime {
 public:
  Lifetime() : alive_(std::make_shared<char>(0)) {}
  Lifetime(const Lifetime&) : Lifetime() {}
  Lifetime& operator=(const Lifetime&) { return *this; }
  [[nodiscard]] std::weak_ptr<void> token() const { return alive_; }

 private:
  std::shared_ptr<char> alive_;
};

class Scheduler {
 public:
  using Callback = std::function<void()>;
  using Ticker = std::function<void(double dt)>;
  // When a ticker next has work: a time on the scheduler's clock, now() for every frame, or
  // kNever while it has nothing to do.
  using WakeTime = std::function<double()>;
  static constexpr double kNever = std::numeric_limits<double>::infinity();

  [[nodiscard]] double now() const { return now_; }
  [[nodiscard]] std::uint64_t frame() const { return frame_; }

  // Runs fn once `seconds` have passed (at the first frame at or after that time).
  void after(const Lifetime& owner, double seconds, Callback fn);
  // Runs fn at the start of the next frame.
  void next_frame(const Lifetime& owner, Callback fn);
  // Calls fn every frame with the frame's dt until the owner dies. Without `wakes_at` the
  // ticker counts as busy every frame.
  void add_ticker(const Lifetime& owner, Ticker fn, WakeTime wakes_at = {});

  // The earliest time at which a frame has work: now() when something runs every frame or a
  // next-frame call is queued, the first wait's or timer's due time, or kNever. A frame loop
  // may sleep until then (or until input) without anything falling behind.
  [[nodiscard]] double next_due() const;

  // One frame: next-frame calls queued before this frame, then due waits in time order, then
  // tickers.
  void advance(double dt);

 private:
  struct Wait {
    double due;
    std::uint64_t seq;
    std::weak_ptr<void> owner;
    Callback fn;
  };
  struct Tick {
    std::weak_ptr<void> owner;
    Ticker fn;
    WakeTime wakes_at;
  };
  double now_ = 0;
  std::uint64_t frame_ = 0;
  std::uint64_t seq_ = 0;
  std::vector<Wait> waits_;
  std::vector<Wait> next_frame_;
  std::vector<Tick> tickers_;
};

// A timer element: fires `timeout` after wait_time, once or repeatedly, while started.
class Timer {
 public:
  explicit Timer(Scheduler& scheduler, double wait_time = 1.0, bool one_shot = false);

  void set_wait_time(double seconds) { wait_time_ = seconds; }
  [[nodiscard]] double wait_time() const { return wait_time_; }
  void set_one_shot(bool one_shot) { one_shot_ = one_shot; }
  void start();
  void stop() { running_ = false; }
  [[nodiscard]] bool is_stopped() const { return !running_; }
  [[nodiscard]] double time_left() const;
  [[nodiscard]] Sink<> timeout() { return Sink<>(timeout_); }

 private:
  void tick();
  Scheduler* scheduler_;
  Lifetime lifetime_;
  double wait_time_;
  bool one_shot_;
  bool running_ = false;
  double due_ = 0;
  Signal<> timeout_;
};

// Animates one float property linearly from `from` to `to` over `duration`.
class Tween {
 public:
  using Setter = std::function<void(float)>;
  explicit Tween(Scheduler& scheduler);

  // Replaces whatever the tween was animating and starts it; the setter gets `from` at once.
  void start(Setter setter, float from, float to, double duration);
  void stop() { active_ = false; }
  [[nodiscard]] bool is_active() const { return active_; }
  [[nodiscard]] Sink<> finished() { return Sink<>(finished_); }

 private:
  void tick();
  Scheduler* scheduler_;
  Lifetime lifetime_;
  Setter setter_;
  float from_ = 0;
  float to_ = 0;
  double duration_ = 0;
  double start_ = 0;
  bool active_ = false;
  Signal<> finished_;
};

}  // namespace engine
