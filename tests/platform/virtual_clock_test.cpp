/*
 * Steps a stage through a stretch of time frame by frame and checks the scheduler's frame count
 * and clock afterwards. Each test builds its own scheduler and a stage on top of it, advances the
 * stage, and then reads the scheduler directly. Time is purely simulated, so a minute of it needs
 * no waiting.
 */
#include "platform/virtual_clock.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/scheduler.hpp"
#include "engine/stage.hpp"

namespace {

struct FramesCase {
  double seconds;
  double hz;
  std::uint64_t frames;  // whole frames, plus one shorter frame for any remainder
};

void PrintTo(const FramesCase& c, std::ostream* os) {
  *os << c.seconds << " s at " << c.hz << " Hz";
}

class AdvanceFrames : public ::testing::TestWithParam<FramesCase> {};

TEST_P(AdvanceFrames, AdvancesFrameByFrameToExactlyTheTime) {
  engine::Scheduler scheduler;
  engine::Stage stage(scheduler);
  const FramesCase& c = GetParam();
  platform::advance_frames(stage, c.seconds, c.hz);
  EXPECT_EQ(scheduler.frame(), c.frames);
  EXPECT_DOUBLE_EQ(scheduler.now(), c.seconds);
}

// At 60 Hz, 0.51 s is 30 whole frames and a shorter one of 0.01 s, so 31. 2.3 s is 138 frames, and
// rounding in the product must not add another.
INSTANTIATE_TEST_SUITE_P(Cases, AdvanceFrames,
                         ::testing::Values(FramesCase{0.5, 60, 30}, FramesCase{1.0 / 60, 60, 1},
                                           FramesCase{0.51, 60, 31}, FramesCase{0.01, 60, 1},
                                           FramesCase{2.3, 60, 138}, FramesCase{1.0, 30, 30},
                                           FramesCase{0.1, 60, 6}),
                         [](const auto& info) {
                           // The index keeps names unique, since several cases share a frame
                           // count.
                           return "case" + std::to_string(info.index) + "_" +
                                  std::to_string(info.param.frames) + "_frames";
                         });

TEST(AdvanceFramesRuns, ManyWaitsDoNotDrift) {
  engine::Scheduler scheduler;
  engine::Stage stage(scheduler);
  // 0.1 has no exact binary form, so errors add up over 600 calls. Six frames each make 3600; a
  // stray sliver of a frame would raise that count.
  for (int i = 0; i < 600; ++i) platform::advance_frames(stage, 0.1);
  EXPECT_NEAR(scheduler.now(), 60.0, 1e-9);
  EXPECT_EQ(scheduler.frame(), 3600u);
}

TEST(AdvanceFramesRuns, AWaitDueAtTheEndFiresWithinTheAdvance) {
  engine::Scheduler scheduler;
  engine::Stage stage(scheduler);
  const engine::Lifetime owner;
  int fired_at_frame = -1;
  scheduler.after(owner, 0.7, [&] { fired_at_frame = static_cast<int>(scheduler.frame()); });
  platform::advance_frames(stage, 0.5);
  EXPECT_EQ(fired_at_frame, -1);
  // 30 frames have passed, and 0.2 s adds 12 more, so the wait must fire on frame 42, the last of
  // this advance.
  platform::advance_frames(stage, 0.2);
  EXPECT_EQ(fired_at_frame, 42);
}

TEST(AdvanceFramesRuns, NothingHappensForNoTime) {
  engine::Scheduler scheduler;
  engine::Stage stage(scheduler);
  platform::advance_frames(stage, 0);
  // A negative time counts as none; the clock never runs backwards.
  platform::advance_frames(stage, -1);
  EXPECT_EQ(scheduler.frame(), 0u);
  EXPECT_EQ(scheduler.now(), 0);
}

}  // namespace
