// The screen stack: showing is pushing, hiding is removing, and presses reach the top alone,
// even where a screen beneath is not covered by the one above.
#include "engine/screen_stack.hpp"

#include <gtest/gtest.h>

namespace {

using engine::Node;
using engine::ScreenStack;
using engine::Vec2;

// A screen with one pressable spot at its own place, so screens side by side never cover each
// other: only the stack can keep a press from the one beneath.
struct Screen {
  Node& node;
  Node& spot;
  Screen(Node& root, const char* name, float x)
      : node(root.emplace_child<Node>(name)), spot(node.emplace_child<Node>("spot")) {
    node.set_rect({0, 0, 300, 100});
    spot.set_rect({x, 0, 10, 10});
    spot.set_blocks_pointer(true);
    node.set_visible(false);
  }
  [[nodiscard]] Vec2 at() const { return spot.global_rect().center(); }
};

TEST(ScreenStack, PressesReachTheTopOnlyAndScreensLeaveFromAnywhere) {
  Node root("root");
  root.set_rect({0, 0, 300, 100});
  Screen base(root, "base", 0), menu(root, "menu", 100), panel(root, "panel", 200);
  ScreenStack stack(base.node);
  const auto hit = [&](const Screen& s) {
    root.update_layout({0, 0});
    return root.hit_test(s.at()) == &s.spot;
  };
  EXPECT_TRUE(base.node.visible());
  EXPECT_TRUE(hit(base));

  stack.push(panel.node);
  stack.push(menu.node);
  EXPECT_TRUE(panel.node.visible());
  EXPECT_EQ(&stack.top(), &menu.node);
  EXPECT_FALSE(hit(base));
  EXPECT_FALSE(hit(panel)) << "shown, but under the menu";
  EXPECT_TRUE(hit(menu));

  // The panel goes first, from under the menu: the menu keeps the top.
  stack.remove(panel.node);
  EXPECT_FALSE(panel.node.visible());
  EXPECT_FALSE(stack.contains(panel.node));
  EXPECT_EQ(&stack.top(), &menu.node);
  EXPECT_TRUE(hit(menu));

  // Pushed again, a screen moves to the top rather than appearing twice.
  stack.push(panel.node);
  stack.push(menu.node);
  EXPECT_EQ(stack.size(), 3u);
  EXPECT_EQ(&stack.top(), &menu.node);

  stack.remove(menu.node);
  stack.remove(panel.node);
  stack.remove(base.node);  // the base stays
  EXPECT_EQ(&stack.top(), &base.node);
  EXPECT_TRUE(base.node.visible());
  EXPECT_TRUE(hit(base));
}

}  // namespace
