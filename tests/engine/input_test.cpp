#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/containers.hpp"
#include "engine/stage.hpp"
#include "engine/widgets.hpp"
#include "support/event_spy.hpp"
#include "support/stage_harness.hpp"

namespace {

using engine::Button;
using engine::Panel;
using engine::Rect;
using engine::Vec2;
using test_support::EventSpy;
using test_support::StageHarness;

// A button watched for both of its events.
struct Watched {
  explicit Watched(Button& b) : button(b), down(b.pressed_down()), pressed(b.pressed()) {}
  Button& button;
  EventSpy<> down;
  EventSpy<> pressed;
};

class Input : public testing::Test {
 protected:
  Button& add_button(engine::Node& parent, std::string name, Rect r) {
    auto& b = parent.emplace_child<Button>(std::move(name), "OK");
    b.set_rect(r);
    return b;
  }
  StageHarness h;
};

TEST_F(Input, PressedDownAtThePressAndPressedOnlyOnReleaseInside) {
  Watched ok(add_button(h.root(), "ok", {100, 100, 200, 80}));
  h.stage.pointer_down({150, 120});
  EXPECT_EQ(ok.down.count(), 1u);
  EXPECT_EQ(ok.pressed.count(), 0u);
  EXPECT_TRUE(ok.button.is_held());
  h.stage.pointer_up({290, 170});  // still inside, elsewhere on the face
  EXPECT_EQ(ok.pressed.count(), 1u);
  EXPECT_FALSE(ok.button.is_held());

  h.stage.pointer_down({150, 120});
  h.stage.pointer_up({150, 400});  // slid off before lifting: a cancelled press
  EXPECT_EQ(ok.down.count(), 2u);
  EXPECT_EQ(ok.pressed.count(), 1u);
  EXPECT_FALSE(ok.button.is_held());
}

TEST_F(Input, ReleaseWithoutAPressOnTheButtonReportsNothing) {
  Watched ok(add_button(h.root(), "ok", {100, 100, 200, 80}));
  h.stage.pointer_down({10, 10});  // nothing there
  h.stage.pointer_up({150, 120});
  EXPECT_FALSE(ok.down.fired());
  EXPECT_FALSE(ok.pressed.fired());
}

TEST_F(Input, PressReachesOnlyTheTopmostVisibleCatchingElement) {
  // Later siblings are drawn on top; a deeper node sits on top of its ancestors.
  Watched under(add_button(h.root(), "under", {0, 0, 300, 300}));
  auto& group = h.root().emplace_child<engine::Node>("group");
  group.set_rect({50, 50, 200, 200});
  Watched over(add_button(group, "over", {0, 0, 100, 100}));
  Watched hidden(add_button(h.root(), "hidden", {0, 0, 300, 300}));
  hidden.button.set_visible(false);

  h.tap_at({60, 60});  // on "over" (and "under", and the hidden one)
  EXPECT_EQ(over.pressed.count(), 1u);
  EXPECT_FALSE(under.down.fired());
  EXPECT_FALSE(hidden.down.fired());

  h.tap_at({200, 200});  // on "under" only: the group itself catches nothing
  EXPECT_EQ(under.pressed.count(), 1u);

  group.set_visible(false);  // hiding an ancestor hides the button from input too
  h.tap_at({60, 60});
  EXPECT_EQ(under.pressed.count(), 2u);
  EXPECT_EQ(over.pressed.count(), 1u);
}

TEST_F(Input, DisabledButtonSwallowsThePressWithoutReporting) {
  Watched under(add_button(h.root(), "under", {0, 0, 300, 300}));
  Watched off(add_button(h.root(), "off", {0, 0, 100, 100}));
  off.button.set_enabled(false);
  h.tap_at({50, 50});
  EXPECT_FALSE(off.down.fired());
  EXPECT_FALSE(off.pressed.fired());
  EXPECT_FALSE(off.button.is_held());
  EXPECT_FALSE(under.down.fired()) << "the press must not fall through to what lies beneath";
}

TEST_F(Input, DisabledBetweenPressAndReleaseReportsNoPressed) {
  Watched ok(add_button(h.root(), "ok", {0, 0, 100, 100}));
  h.press(ok.button);
  ok.button.set_enabled(false);
  h.release(ok.button);
  EXPECT_EQ(ok.down.count(), 1u);
  EXPECT_FALSE(ok.pressed.fired());
}

TEST_F(Input, BlockingPanelCoversButtonsBeneathButNotItsOwn) {
  Watched beneath(add_button(h.root(), "beneath", {100, 100, 100, 100}));
  auto& dialog = h.root().emplace_child<Panel>("dialog");
  dialog.set_rect({0, 0, 720, 1280});
  Watched yes(add_button(dialog, "yes", {300, 600, 120, 60}));

  h.tap(beneath.button);
  EXPECT_EQ(beneath.pressed.count(), 1u) << "a plain panel lets presses through";

  dialog.set_blocks_pointer(true);
  h.tap(beneath.button);
  EXPECT_EQ(beneath.pressed.count(), 1u);
  EXPECT_EQ(beneath.down.count(), 1u);
  h.tap(yes.button);
  EXPECT_EQ(yes.pressed.count(), 1u);

  dialog.set_opacity(0);  // faded out but still there: still blocks
  h.tap(beneath.button);
  EXPECT_EQ(beneath.pressed.count(), 1u);
  dialog.set_visible(false);
  h.tap(beneath.button);
  EXPECT_EQ(beneath.pressed.count(), 2u);
}

TEST_F(Input, ButtonLaidOutByAContainerIsPressedWhereItIsDrawn) {
  auto& row = h.root().emplace_child<engine::Row>("row", 20);
  row.set_rect({0, 500, 720, 100});
  std::vector<Button*> buttons;
  for (int i = 0; i < 3; ++i) buttons.push_back(&add_button(row, "b", {0, 0, 100, 100}));
  EventSpy<> third(buttons[2]->pressed());
  h.stage.layout();
  // Three of 100 with gaps of 20 make 340, centred: the third spans x 430..530.
  EXPECT_EQ(buttons[2]->global_rect(), (Rect{430, 500, 100, 100}));
  h.tap_at({480, 550});
  EXPECT_EQ(third.count(), 1u);
}

// Something happens to the button between press and release.
enum class Interrupt { hidden, parent_hidden, removed, moved_away };

struct InterruptCase {
  const char* name;
  Interrupt what;
};

class InterruptedPress : public Input, public testing::WithParamInterface<InterruptCase> {};

TEST_P(InterruptedPress, ReportsNoPressed) {
  auto& holder = h.root().emplace_child<engine::Node>("holder");
  holder.set_rect({0, 0, 720, 1280});
  auto& button = add_button(holder, "ok", {100, 100, 100, 100});
  int pressed = 0;
  int down = 0;
  engine::Connections c;
  c += button.pressed().connect([&] { ++pressed; });
  c += button.pressed_down().connect([&] { ++down; });

  const Vec2 at = h.press(button);
  switch (GetParam().what) {
    case Interrupt::hidden:
      button.set_visible(false);
      break;
    case Interrupt::parent_hidden:
      holder.set_visible(false);
      break;
    case Interrupt::removed:
      button.queue_free();
      h.frame();  // the button is gone now
      break;
    case Interrupt::moved_away:
      button.set_rect({400, 400, 100, 100});
      break;
  }
  h.release_at(at);
  EXPECT_EQ(down, 1);
  EXPECT_EQ(pressed, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, InterruptedPress,
                         testing::Values(InterruptCase{"hidden", Interrupt::hidden},
                                         InterruptCase{"parent_hidden", Interrupt::parent_hidden},
                                         InterruptCase{"removed", Interrupt::removed},
                                         InterruptCase{"moved_away", Interrupt::moved_away}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Input, HandlerMayRemoveItsOwnButtonAndItsParent) {
  // A box that closes itself from its own button: removal waits for the next frame.
  auto& box = h.root().emplace_child<Panel>("box");
  box.set_rect({0, 0, 720, 1280});
  auto& close = add_button(box, "close", {10, 10, 100, 100});
  int calls = 0;
  const auto c = close.pressed().connect([&] {
    ++calls;
    close.queue_free();
    box.queue_free();
    EXPECT_EQ(close.text(), "OK");  // still whole inside its handler
  });
  h.tap(close);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(h.root().child_count(), 1u);
  h.frame();
  EXPECT_EQ(h.root().child_count(), 0u);
  h.tap_at({50, 50});  // where the button was: nothing left to call
  EXPECT_EQ(calls, 1);
}

TEST_F(Input, ConnectionOwnedByARemovedBoxIsNeverCalled) {
  // A box listens to a button outside it; once removed, a press must not reach it.
  struct Listener : engine::Node {
    Listener(Button& source, int& calls)
        : Node("listener"), c(source.pressed().connect([this, &calls] { calls += bump; })) {}
    int bump = 1;
    engine::ScopedConnection c;
  };
  auto& source = add_button(h.root(), "source", {0, 0, 100, 100});
  int calls = 0;
  h.root().add_child(std::make_unique<Listener>(source, calls)).queue_free();
  h.tap(source);
  EXPECT_EQ(calls, 1) << "still there until the next frame";
  h.frame();
  h.tap(source);
  EXPECT_EQ(calls, 1);
}

}  // namespace
