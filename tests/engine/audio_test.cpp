/*
 * Drives sounds and animation clips on a simulated clock and checks when they report their end.
 * The harness supplies a fake sound bank, whose lengths the tests set by path, and a scheduler
 * that moves on only through run_for, so playback takes no real waiting. The Animation fixture
 * adds two clips that write their progress into its own fields, where the tests read it back.
 */
#include "engine/audio.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/event_spy.hpp"
#include "support/stage_harness.hpp"

namespace {

using engine::AnimationPlayer;
using engine::Sound;
using test_support::EventSpy;
using test_support::FakeSoundBank;
using test_support::StageHarness;

TEST(Sound, PlaysByNameAndFinishesAfterItsLength) {
  StageHarness h;
  h.sounds.set_length("assets/sonidos/clic.ogg", 0.5);
  auto& clic = h.root().emplace_child<Sound>("SonidoClic", h.context, "assets/sonidos/clic.ogg");
  EXPECT_DOUBLE_EQ(clic.length(), 0.5);
  std::optional<double> ended;
  const auto c = clic.finished().connect([&] { ended = h.scheduler.now(); });
  h.run_for(0.25);
  clic.play();
  EXPECT_EQ(h.sounds.plays(),
            (std::vector<FakeSoundBank::Play>{{"assets/sonidos/clic.ogg", "SonidoClic"}}));
  // The sound starts at 0.25 and lasts 0.5, so it is due at 0.75: the clock stands at 0.70 here
  // and at 0.80 after the next run.
  h.run_for(0.45);
  EXPECT_FALSE(ended.has_value());
  h.run_for(0.1);
  ASSERT_TRUE(ended.has_value());
  EXPECT_NEAR(*ended, 0.75, 1e-9);
}

TEST(Sound, RemovedBeforeTheEndNeverReportsIt) {
  StageHarness h;
  h.sounds.set_length("s.ogg", 0.5);
  auto& s = h.root().emplace_child<Sound>("SonidoX", h.context, "s.ogg");
  int ended = 0;
  const auto c = s.finished().connect([&] { ++ended; });
  s.play();
  s.queue_free();
  h.run_for(1);
  EXPECT_EQ(ended, 0);
}

class Animation : public testing::Test {
 protected:
  Animation() : player(h.root().emplace_child<AnimationPlayer>("Anim", h.scheduler)) {
    player.add_clip("fade", {0.5, [this](float t) { value = t; }, [this] { resets++; }});
    player.add_clip("grow", {1.0, [this](float t) { value = 10 * t; }, {}});
  }
  // Must stay declared before player, which is initialised from this harness's tree.
  StageHarness h;
  AnimationPlayer& player;
  // Neither clip can produce -1, so finding it later proves that no clip ran.
  float value = -1;
  int resets = 0;
};

TEST_F(Animation, AppliesProgressEveryFrameThenResetsAndReports) {
  EventSpy<std::string> finished(player.animation_finished());
  player.play("fade");
  EXPECT_TRUE(player.is_playing());
  EXPECT_EQ(player.current(), "fade");
  // Progress 0 is applied by play() itself, before a frame has passed.
  EXPECT_FLOAT_EQ(value, 0);
  h.run_for(0.25);
  EXPECT_NEAR(value, 0.5, 1e-4);
  EXPECT_FALSE(finished.fired());
  h.run_for(0.25);
  EXPECT_EQ(resets, 1);
  ASSERT_EQ(finished.count(), 1u);
  EXPECT_EQ(std::get<0>(finished.last()), "fade");
  EXPECT_FALSE(player.is_playing());
}

TEST_F(Animation, ClipWithoutResetEndsAtItsFinalState) {
  player.play("grow");
  h.run_for(1.0);
  EXPECT_FALSE(player.is_playing());
  EXPECT_FLOAT_EQ(value, 10);
}

TEST_F(Animation, UnknownClipIsIgnored) {
  player.play("nope");
  EXPECT_FALSE(player.is_playing());
  h.run_for(1.0);
  EXPECT_FLOAT_EQ(value, -1);
}

}  // namespace
