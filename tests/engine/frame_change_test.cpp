// The stage draws a frame only when something visible changed, and the scheduler tells the
// frame loop how long it may sleep.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio.hpp"
#include "engine/scheduler.hpp"
#include "engine/stage.hpp"
#include "engine/widgets.hpp"
#include "support/recording_canvas.hpp"
#include "support/stage_harness.hpp"

namespace {

using engine::Scheduler;
using test_support::RecordingCanvas;
using test_support::StageHarness;

// One frame of the window's loop: advance, then draw if the frame changed.
bool drew(StageHarness& h, RecordingCanvas& canvas) {
  // The clock moves first, so whatever tweens and waits do in this frame is already in the tree
  // when it is compared. Clearing the canvas next means calls() holds this frame's drawing alone,
  // and stays empty when the function returns false.
  h.frame();
  canvas.clear();
  if (!h.stage.frame_changed(canvas)) return false;
  h.stage.draw_frame(canvas);
  return true;
}

// A small tree with one of each visible kind: a panel holding a label, and an image beside the
// panel. The panel covers y 10 to 110 and the image y 200 to 300, and the damage test relies on
// that gap to tell them apart.
struct Screen {
  explicit Screen(StageHarness& h) {
    panel = &h.root().emplace_child<engine::Panel>("Panel", engine::PanelStyle{});
    panel->set_rect({10, 10, 200, 100});
    label = &panel->emplace_child<engine::Label>("Label", "HELLO");
    label->set_rect({0, 0, 200, 50});
    image = &h.root().emplace_child<engine::ImageRect>("Image", h.images.load("a.webp"), 8);
    image->set_rect({0, 200, 100, 100});
  }
  engine::Panel* panel;
  engine::Label* label;
  engine::ImageRect* image;
};

TEST(FrameChange, AnUnchangedScreenIsDrawnOnceThenNotAgainUntilInvalidated) {
  StageHarness h;
  Screen screen(h);
  RecordingCanvas canvas;
  ASSERT_TRUE(drew(h, canvas));
  // One call each for the panel, the label and the image.
  EXPECT_EQ(canvas.calls().size(), 3u);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(drew(h, canvas));
  EXPECT_TRUE(canvas.calls().empty());
  h.stage.invalidate();
  EXPECT_TRUE(drew(h, canvas));
  EXPECT_FALSE(drew(h, canvas));
}

TEST(FrameChange, EveryKindOfVisibleChangeDrawsTheNextFrame) {
  // Each change is a lambda without captures, since it must convert to a plain function pointer.
  // That is why the screen and the harness are passed in as arguments.
  const struct {
    const char* caso;
    void (*change)(Screen&, StageHarness&);
  } casos[] = {
      {"label text", [](Screen& s, StageHarness&) { s.label->set_text("WORLD"); }},
      {"label colour",
       [](Screen& s, StageHarness&) {
         s.label->set_color({1, 2, 3});
       }},
      {"opacity", [](Screen& s, StageHarness&) { s.panel->set_opacity(0.5f); }},
      {"hidden", [](Screen& s, StageHarness&) { s.panel->set_visible(false); }},
      {"moved",
       [](Screen& s, StageHarness&) {
         s.panel->set_rect({20, 10, 200, 100});
       }},
      {"another picture",
       [](Screen& s, StageHarness& h) { s.image->set_image(h.images.load("b.webp")); }},
      {"panel style",
       [](Screen& s, StageHarness&) {
         s.panel->set_style({engine::Color{9, 9, 9}});
       }},
      {"a child added",
       [](Screen& s, StageHarness&) {
         s.panel->emplace_child<engine::Label>("More", "MORE").set_rect({0, 50, 200, 50});
       }},
  };
  // A new harness and screen for each case keep one change from leaking into the next.
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    StageHarness h;
    Screen screen(h);
    RecordingCanvas canvas;
    ASSERT_TRUE(drew(h, canvas));
    // Without this second frame, a screen that redraws all the time would pass the check after the
    // change.
    ASSERT_FALSE(drew(h, canvas));
    caso.change(screen, h);
    EXPECT_TRUE(drew(h, canvas));
    // The change counts once: after it has been drawn, the new state is the one compared against.
    EXPECT_FALSE(drew(h, canvas));
  }
}

TEST(FrameChange, AChangeUndoneWithinTheFrameDrawsNothing) {
  StageHarness h;
  Screen screen(h);
  RecordingCanvas canvas;
  ASSERT_TRUE(drew(h, canvas));
  // Both calls fall between two frames, so the comparison sees only the final text, equal to what
  // was last drawn. Setting a property is not in itself a change.
  screen.label->set_text("OTHER");
  screen.label->set_text("HELLO");
  // The same picture through a new handle is the same frame too.
  screen.image->set_image(h.images.load("a.webp"));
  EXPECT_FALSE(drew(h, canvas));
}

TEST(FrameChange, ATweenDrawsEveryFrameUntilItEndsAndASoundsEndDrawsNothing) {
  StageHarness h;
  Screen screen(h);
  engine::Tween tween(h.scheduler);
  RecordingCanvas canvas;
  ASSERT_TRUE(drew(h, canvas));
  tween.start([&](float o) { screen.panel->set_opacity(o); }, 1, 0.5f, 0.1);
  int frames = 0;
  // The tween is asked before the frame, so the frame in which it ends is counted too and must be
  // drawn, as it brings the opacity to its last value.
  while (tween.is_active()) {
    EXPECT_TRUE(drew(h, canvas));
    ++frames;
  }
  // Guards against a tween that jumps to its end, which would leave the loop after a frame or two.
  EXPECT_GE(frames, 5);
  EXPECT_FALSE(drew(h, canvas));

  // The sound joins the tree as a node but has nothing to draw, so neither its arrival nor its end
  // may cause a frame. The run goes 0.1 past its length to be sure the end has happened.
  engine::Sound& sound = h.root().emplace_child<engine::Sound>("Sound", h.context, "s.wav");
  sound.play();
  h.run_for(sound.length() + 0.1);
  EXPECT_FALSE(drew(h, canvas));
}

TEST(FrameChange, TheDamageCoversWhatChangedAndNotTheRest) {
  StageHarness h;
  Screen screen(h);
  RecordingCanvas canvas;
  ASSERT_TRUE(drew(h, canvas));
  EXPECT_FALSE(h.stage.damage());  // the first frame is drawn whole

  screen.image->set_opacity(0.5f);
  ASSERT_TRUE(drew(h, canvas));
  ASSERT_TRUE(h.stage.damage());
  const engine::Rect d = *h.stage.damage();
  const engine::Rect image = screen.image->global_rect();
  // Inequalities, not equality: the damage may be somewhat larger than the image but must contain
  // it.
  EXPECT_LE(d.x, image.x);
  EXPECT_LE(d.y, image.y);
  EXPECT_GE(d.x + d.w, image.x + image.w);
  EXPECT_GE(d.y + d.h, image.y + image.h);
  // The panel's lower edge is at 110 and the image starts at 200, so the damage may reach up above
  // the image by less than 90.
  EXPECT_GT(d.y, screen.panel->global_rect().y + screen.panel->global_rect().h);  // panel untouched

  // Text grown past its box damages where the longer line reaches.
  screen.label->set_text("A MUCH LONGER GREETING THAN BEFORE");
  ASSERT_TRUE(drew(h, canvas));
  ASSERT_TRUE(h.stage.damage());
  // Measured with the default text style, as the label was created without one. The label's box is
  // only 200 wide, so damage taken from the box could be too narrow for this text.
  const float wide = canvas.measure_text("A MUCH LONGER GREETING THAN BEFORE", {}).x;
  EXPECT_GE(h.stage.damage()->w, wide);

  // A frame of another shape, or one after invalidate(), is drawn whole.
  screen.panel->emplace_child<engine::Label>("More", "MORE").set_rect({0, 50, 200, 50});
  ASSERT_TRUE(drew(h, canvas));
  EXPECT_FALSE(h.stage.damage());
  screen.label->set_text("X");
  // The text change alone would give a partial damage; invalidate() overrides it, and the frame
  // has none.
  h.stage.invalidate();
  ASSERT_TRUE(drew(h, canvas));
  EXPECT_FALSE(h.stage.damage());
}

// The answers are points on the scheduler's clock, not remaining time, and the earliest one wins.
// The steps build on each other: the wait at 2.0 stays pending throughout, so the answer falls
// back to it whenever something nearer ends.
TEST(NextDue, TellsHowLongTheLoopMaySleep) {
  Scheduler s;
  engine::Lifetime owner;
  EXPECT_EQ(s.next_due(), Scheduler::kNever);

  s.after(owner, 2.0, [] {});
  EXPECT_DOUBLE_EQ(s.next_due(), 2.0);

  engine::Timer timer(s, 0.5, true);
  EXPECT_DOUBLE_EQ(s.next_due(), 2.0);  // a stopped timer has nothing due
  timer.start();
  EXPECT_DOUBLE_EQ(s.next_due(), 0.5);
  s.advance(0.5);
  EXPECT_DOUBLE_EQ(s.next_due(), 2.0);  // it fired and stopped

  engine::Tween tween(s);
  // Runs from 0.5 to 1.5, yet the answer is 0.5 and not 1.5, because a loop that slept until the
  // end would skip the steps between.
  tween.start([](float) {}, 0, 1, 1.0);
  EXPECT_DOUBLE_EQ(s.next_due(), s.now());  // a running tween needs every frame
  tween.stop();
  EXPECT_DOUBLE_EQ(s.next_due(), 2.0);

  s.next_frame(owner, [] {});
  EXPECT_DOUBLE_EQ(s.next_due(), s.now());
  // Uses up the next_frame call, so that the ticker added next is the sole reason for the answer
  // being now.
  s.advance(0.1);
  // A ticker that cannot say when it has work keeps every frame busy.
  s.add_ticker(owner, [](double) {});
  EXPECT_DOUBLE_EQ(s.next_due(), s.now());
}

TEST(NextDue, AWaitWhoseOwnerIsGoneIsNotWaitedFor) {
  Scheduler s;
  {
    // Destroyed at the closing brace while its wait at 1.0 is still pending. That wait must no
    // longer count, or the loop would wake for a call that is not going to be made.
    engine::Lifetime gone;
    s.after(gone, 1.0, [] {});
  }
  EXPECT_EQ(s.next_due(), Scheduler::kNever);
}

}  // namespace
