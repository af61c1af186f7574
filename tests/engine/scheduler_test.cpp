/*
 * Steps a Scheduler by hand and checks when waits, next-frame calls, tickers, timers and tweens
 * run. No real time passes: the clock moves through advance(dt), so a test can stop one frame
 * before a due time and look. Callbacks write to a log, a counter or a list of times, which the
 * assertions read once the frames have run. Queued work belongs to a Lifetime, whose end cancels
 * it, while Timer and Tween report through events.
 */
#include "engine/scheduler.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/event_spy.hpp"

namespace {

using engine::Lifetime;
using engine::Scheduler;
using engine::Timer;
using engine::Tween;
using test_support::EventSpy;

constexpr double kFrame = 1.0 / 60.0;

// Takes separate steps rather than one of frames * dt, so per-frame work gets a turn in each; 30
// default frames make 0.5 s.
void run_frames(Scheduler& s, int frames, double dt = kFrame) {
  for (int i = 0; i < frames; ++i) s.advance(dt);
}

class SchedulerTest : public testing::Test {
 protected:
  Scheduler scheduler;
  Lifetime owner;
  std::vector<std::string> log;
  // The closure keeps its own label and appends it on each call, so the log shows the running
  // order and a callback run twice appears twice.
  auto note(std::string what) {
    return [this, what = std::move(what)] { log.push_back(what); };
  }
};

TEST_F(SchedulerTest, WaitsRunInTheOrderTheyFallDueNotTheOrderAdded) {
  scheduler.after(owner, 0.30, note("c"));
  scheduler.after(owner, 0.10, note("a"));
  scheduler.after(owner, 0.20, note("b1"));
  scheduler.after(owner, 0.20, note("b2"));  // same time: order added
  scheduler.advance(0.5);                    // all due in one long frame
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b1", "b2", "c"}));
}

TEST_F(SchedulerTest, WaitRunsAtTheFirstFrameAtOrAfterItsTimeAndOnce) {
  scheduler.after(owner, 0.5, note("done"));
  EXPECT_TRUE(log.empty());  // after() returns at once: nothing blocks
  run_frames(scheduler, 29);
  EXPECT_TRUE(log.empty()) << "at t=" << scheduler.now();
  scheduler.advance(kFrame);  // 30 frames of 1/60 s make 0.5 s, give or take rounding
  EXPECT_EQ(log, std::vector<std::string>{"done"});
  run_frames(scheduler, 60);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(SchedulerTest, HandlerContinuesLaterThroughChainedWaits) {
  // The shape of a handler that does a step, waits, does the next: each step at its time.
  std::vector<double> times;
  // The second wait is queued from inside the first, near 0.25 s, so its 0.5 s end near 0.75 s, at
  // frame 45 of the 60 run here.
  scheduler.after(owner, 0.25, [&] {
    times.push_back(scheduler.now());
    scheduler.after(owner, 0.5, [&] { times.push_back(scheduler.now()); });
  });
  run_frames(scheduler, 60);
  ASSERT_EQ(times.size(), 2u);
  EXPECT_NEAR(times[0], 0.25, 1e-9);
  EXPECT_NEAR(times[1], 0.75, 1e-9);
}

TEST_F(SchedulerTest, NextFrameRunsAtTheNextFrameNotThisOne) {
  // A wait of 0 runs inside frame 1, not during after() itself. Had it run at once, the next-frame
  // call would have been logged as next@1.
  scheduler.after(owner, 0, [&] {
    log.emplace_back("wait");
    scheduler.next_frame(owner, [&] {
      log.push_back("next@" + std::to_string(scheduler.frame()));
      // Queued from a next-frame call: again the following frame, never a loop in this one.
      scheduler.next_frame(owner,
                           [&] { log.push_back("then@" + std::to_string(scheduler.frame())); });
    });
  });
  scheduler.advance(kFrame);
  EXPECT_EQ(log, std::vector<std::string>{"wait"});
  scheduler.advance(kFrame);
  scheduler.advance(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"wait", "next@2", "then@3"}));
}

TEST_F(SchedulerTest, NextFrameFromATickerWaitsAFrameToo) {
  int runs = 0;
  bool queued = false;
  scheduler.add_ticker(owner, [&](double) {
    // exchange() returns the old flag, false on the first tick alone, so a single call is queued,
    // in frame 1, and must be held until frame 2.
    if (!std::exchange(queued, true)) scheduler.next_frame(owner, [&] { ++runs; });
  });
  scheduler.advance(kFrame);
  EXPECT_EQ(runs, 0);
  scheduler.advance(kFrame);
  EXPECT_EQ(runs, 1);
}

TEST_F(SchedulerTest, OwnerDeathCancelsWaitsNextFrameCallsAndTickers) {
  auto doomed = std::make_unique<Lifetime>();
  int calls = 0;
  scheduler.after(*doomed, 0.1, [&] { ++calls; });
  scheduler.next_frame(*doomed, [&] { ++calls; });
  scheduler.add_ticker(*doomed, [&](double) { ++calls; });
  scheduler.after(owner, 0.1, note("survivor"));
  doomed.reset();
  // 20 frames are about 0.333 s, well past 0.1 s; the survivor's entry shows that waits due then
  // did run.
  run_frames(scheduler, 20);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(log, std::vector<std::string>{"survivor"});
}

TEST_F(SchedulerTest, OwnerDyingInsideAFrameStopsItsLaterCallsThatFrame) {
  auto doomed = std::make_unique<Lifetime>();
  int calls = 0;
  // Waits due together run in the order added, so this one ends the owner before the next is
  // reached. One step of 0.2 s puts everything in a single frame, so checking owners only at the
  // frame's start would let the later calls through.
  scheduler.after(owner, 0.1, [&] { doomed.reset(); });
  scheduler.after(*doomed, 0.1, [&] { ++calls; });  // due the same moment, runs after
  scheduler.add_ticker(*doomed, [&](double) { ++calls; });
  scheduler.advance(0.2);
  EXPECT_EQ(calls, 0);
}

TEST_F(SchedulerTest, CopiedLifetimeIsAnOwnerOfItsOwn) {
  auto original = std::make_unique<Lifetime>();
  const Lifetime copy = *original;
  // If the copy shared the original's state, the reset below would cancel this wait.
  scheduler.after(copy, 0.1, note("copy"));
  original.reset();
  scheduler.advance(0.2);
  EXPECT_EQ(log, std::vector<std::string>{"copy"});
}

TEST_F(SchedulerTest, TickersGetEachFramesDtAndStartTheFrameAfterBeingAdded) {
  std::vector<double> dts;
  scheduler.add_ticker(owner, [&](double dt) {
    dts.push_back(dt);
    // Only the first tick sees size 1, so one more ticker is added. It sits out that frame; in the
    // next, the first ticker gives 0.5 and the new one then gives -1.
    if (dts.size() == 1) scheduler.add_ticker(owner, [&](double) { dts.push_back(-1); });
  });
  scheduler.advance(0.25);
  scheduler.advance(0.5);
  EXPECT_EQ(dts, (std::vector<double>{0.25, 0.5, -1}));
}

// ---- Timer ----

TEST_F(SchedulerTest, OneShotTimerFiresOnceAtItsTime) {
  Timer timer(scheduler, 0.5, true);
  EventSpy<> timeout(timer.timeout());
  EXPECT_TRUE(timer.is_stopped());
  run_frames(scheduler, 60);
  EXPECT_EQ(timeout.count(), 0u) << "a timer does nothing until started";

  timer.start();
  run_frames(scheduler, 29);
  EXPECT_EQ(timeout.count(), 0u);
  EXPECT_NEAR(timer.time_left(), kFrame, 1e-9);
  scheduler.advance(kFrame);
  EXPECT_EQ(timeout.count(), 1u);
  EXPECT_TRUE(timer.is_stopped());
  run_frames(scheduler, 120);
  EXPECT_EQ(timeout.count(), 1u);
}

TEST_F(SchedulerTest, RepeatingTimerFiresEveryPeriodWithoutDrift) {
  Timer timer(scheduler, 0.25);
  std::vector<double> at;
  const auto c = timer.timeout().connect([&] { at.push_back(scheduler.now()); });
  timer.start();
  run_frames(scheduler, 60);
  ASSERT_EQ(at.size(), 4u);
  // Each firing is compared with a multiple of the period, not with the firing before it, so small
  // delays that add up would show.
  for (std::size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], 0.25 * double(i + 1), 1e-9);
  EXPECT_FALSE(timer.is_stopped());
}

TEST_F(SchedulerTest, StoppedTimerIsSilentAndRestartCountsAfresh) {
  Timer timer(scheduler, 0.5);
  EventSpy<> timeout(timer.timeout());
  timer.start();
  // This uses up 20 of the 30 frames. A restart that resumed the remainder would fire 10 frames
  // later, inside the 29 checked for silence below.
  run_frames(scheduler, 20);
  timer.stop();
  EXPECT_TRUE(timer.is_stopped());
  EXPECT_EQ(timer.time_left(), 0);
  run_frames(scheduler, 120);
  EXPECT_EQ(timeout.count(), 0u);

  timer.start();  // a full wait_time from now, not what was left
  run_frames(scheduler, 29);
  EXPECT_EQ(timeout.count(), 0u);
  scheduler.advance(kFrame);
  EXPECT_EQ(timeout.count(), 1u);
}

TEST_F(SchedulerTest, TimerStoppedFromItsOwnTimeoutFiresNoMore) {
  Timer timer(scheduler, 0.1);
  EventSpy<> timeout(timer.timeout());
  const auto c = timer.timeout().connect([&] { timer.stop(); });
  timer.start();
  run_frames(scheduler, 60);
  EXPECT_EQ(timeout.count(), 1u);
}

TEST_F(SchedulerTest, TimerStartedInsideAWaitCountsFromThatMoment) {
  Timer timer(scheduler, 0.5, true);
  std::optional<double> fired_at;
  const auto c = timer.timeout().connect([&] { fired_at = scheduler.now(); });
  // 0.2 s is frame 12 and the timer's 0.5 s are 30 more, so the timeout lands on frame 42, at 0.7
  // s.
  scheduler.after(owner, 0.2, [&] { timer.start(); });
  run_frames(scheduler, 60);
  ASSERT_TRUE(fired_at.has_value());
  EXPECT_NEAR(*fired_at, 0.7, 1e-9);
}

TEST_F(SchedulerTest, TimerDestroyedByItsOwnTimeoutHandler) {
  auto timer = std::make_unique<Timer>(scheduler, 0.1, true);
  int fired = 0;
  // The reset destroys the Timer while its own event is being raised, so the code raising it must
  // not touch the timer once the handler returns.
  const auto c = timer->timeout().connect([&] {
    ++fired;
    timer.reset();
  });
  timer->start();
  run_frames(scheduler, 30);
  EXPECT_EQ(fired, 1);
}

// ---- Tween ----

struct TweenCase {
  const char* name;
  float from;
  float to;
  double duration;
  double dt;
  // Value after each of the first frames; the last one is `to`, reached exactly at duration.
  std::vector<float> values;
};

class TweenValues : public testing::TestWithParam<TweenCase> {};

TEST_P(TweenValues, LinearFromStartToEndThenTheEndEventOnce) {
  const auto& p = GetParam();
  Scheduler scheduler;
  Tween tween(scheduler);
  // No case has -99 as its `from`, so the first check passes only if start() itself called the
  // setter.
  float value = -99;
  EventSpy<> finished(tween.finished());
  tween.start([&](float v) { value = v; }, p.from, p.to, p.duration);
  EXPECT_FLOAT_EQ(value, p.from) << "the setter gets `from` at once";
  EXPECT_TRUE(tween.is_active());
  for (std::size_t i = 0; i < p.values.size(); ++i) {
    scheduler.advance(p.dt);
    EXPECT_NEAR(value, p.values[i], 1e-4) << "after frame " << i + 1;
    // The event and the end of activity must come with the last listed value and no sooner, so a
    // case's list has to stop at the frame that reaches the duration.
    const bool last = i + 1 == p.values.size();
    EXPECT_EQ(finished.count(), last ? 1u : 0u) << "after frame " << i + 1;
    EXPECT_EQ(tween.is_active(), !last);
  }
  for (int i = 0; i < 10; ++i) scheduler.advance(p.dt);
  EXPECT_EQ(finished.count(), 1u);
  EXPECT_FLOAT_EQ(value, p.to);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TweenValues,
    testing::Values(TweenCase{"rising", 0, 1, 1.0, 0.25, {0.25f, 0.5f, 0.75f, 1}},
                    TweenCase{"falling", 1, 0, 0.5, 0.125, {0.75f, 0.5f, 0.25f, 0}},
                    TweenCase{"wide_range", -100, 300, 0.2, 0.05, {0, 100, 200, 300}},
                    // Sixty-Hertz frames: the end falls on frame 18 of 0.3 s despite rounding.
                    TweenCase{"sixty_hertz",
                              0,
                              18,
                              0.3,
                              1.0 / 60,
                              {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
                    TweenCase{"overshooting_frame", 0, 10, 0.3, 0.2, {6.6666667f, 10}},
                    TweenCase{"zero_duration", 3, 5, 0, 0.1, {5}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Tween, StartedInsideAWaitCallbackMeasuresFromThatMoment) {
  Scheduler scheduler;
  const Lifetime owner;
  Tween tween(scheduler);
  float value = -1;
  std::optional<double> ended_at;
  const auto c = tween.finished().connect([&] { ended_at = scheduler.now(); });
  // The wait fires inside frame 2 (t = 0.5): that frame's dt must not count for the tween.
  scheduler.after(owner, 0.5, [&] { tween.start([&](float v) { value = v; }, 0, 1, 1.0); });
  scheduler.advance(0.25);
  scheduler.advance(0.25);
  // The value is no longer -1 because start() set `from`; 0.25 here would mean the tween had also
  // counted the frame it was started in.
  EXPECT_FLOAT_EQ(value, 0);
  scheduler.advance(0.25);
  EXPECT_FLOAT_EQ(value, 0.25f);
  scheduler.advance(0.5);
  EXPECT_FLOAT_EQ(value, 0.75f);
  EXPECT_FALSE(ended_at.has_value());
  scheduler.advance(0.25);
  ASSERT_TRUE(ended_at.has_value());
  EXPECT_DOUBLE_EQ(*ended_at, 1.5);
  EXPECT_FLOAT_EQ(value, 1);
}

TEST(Tween, RestartReplacesTheTargetAndStopFreezesIt) {
  Scheduler scheduler;
  Tween tween(scheduler);
  float a = -1;
  float b = -1;
  EventSpy<> finished(tween.finished());
  tween.start([&](float v) { a = v; }, 0, 1, 1.0);
  scheduler.advance(0.5);
  // Starting an active tween drops the old setter without raising the end event and counts a full
  // second afresh, so 0.5 s later b is 10 + 10 * 0.5 = 15.
  tween.start([&](float v) { b = v; }, 10, 20, 1.0);
  scheduler.advance(0.5);
  EXPECT_FLOAT_EQ(a, 0.5f) << "the first target is left where it was";
  EXPECT_FLOAT_EQ(b, 15);
  tween.stop();
  scheduler.advance(1.0);
  EXPECT_FLOAT_EQ(b, 15);
  EXPECT_FALSE(tween.is_active());
  EXPECT_EQ(finished.count(), 0u) << "a stopped tween never reports an end";
}

TEST(Tween, ChainedFromItsOwnEndEvent) {
  Scheduler scheduler;
  Tween tween(scheduler);
  float value = -1;
  int ends = 0;
  const auto c = tween.finished().connect([&] {
    // Restarting on the first end only keeps the chain to two runs. The new run sets its `from` of
    // 1 at once, so the value is still 1 after this frame.
    if (++ends == 1) tween.start([&](float v) { value = v; }, 1, 0, 0.5);
  });
  tween.start([&](float v) { value = v; }, 0, 1, 0.5);
  scheduler.advance(0.5);
  EXPECT_EQ(ends, 1);
  EXPECT_FLOAT_EQ(value, 1);
  scheduler.advance(0.25);
  EXPECT_FLOAT_EQ(value, 0.5f);
  scheduler.advance(0.25);
  EXPECT_EQ(ends, 2);
  EXPECT_FLOAT_EQ(value, 0);
}

}  // namespace
