/*
 * Checks the node tree: order and lookup of children, how visibility, opacity and position pass
 * down from ancestors, how containers place their children, and how removal is put off. The tree
 * and container tests build a bare root and call update_layout themselves before reading
 * rectangles or drawing. The removal tests mostly use the stage harness, because a queued node
 * goes when a frame begins the sweep, not when queue_free is called. Drawing is observed through a
 * canvas that records its calls, with a one-rectangle node making each drawn node countable.
 */
#include "engine/node.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/containers.hpp"
#include "engine/stage.hpp"
#include "engine/widgets.hpp"
#include "support/recording_canvas.hpp"
#include "support/stage_harness.hpp"

namespace {

using engine::Node;
using engine::Rect;
using engine::Vec2;
using test_support::DrawCall;
using test_support::RecordingCanvas;
using test_support::StageHarness;

// A leaf that draws one rectangle, so the canvas shows whether and how it was drawn.
class Box : public Node {
 public:
  // The size goes into the rectangle, which is what a container goes by when the node has no
  // minimum size. The position is left at zero for the container to set.
  explicit Box(std::string name, Vec2 size = {10, 10}) : Node(std::move(name)) {
    set_rect({0, 0, size.x, size.y});
  }

 protected:
  // The opacity handed in already includes the ancestors' and the node's own, so it is turned
  // straight into alpha. One fill per box lets tests count calls to learn how many boxes were
  // drawn.
  void draw(engine::Canvas& canvas, float opacity) const override {
    canvas.fill_rect(global_rect(), 0, engine::Color{255, 255, 255}.with_alpha(opacity));
  }
};

TEST(NodeTree, ChildrenKeepTheirOrderNamesAndIndex) {
  Node root("root");
  auto& a = root.emplace_child<Node>("A");
  auto& b = root.add_child(std::make_unique<Box>("B"));
  auto& c = root.emplace_child<Node>("A");  // names need not be unique
  EXPECT_EQ(root.child_count(), 3u);
  EXPECT_EQ(a.index(), 0u);
  EXPECT_EQ(b.index(), 1u);
  EXPECT_EQ(c.index(), 2u);
  EXPECT_EQ(&root.child(1), &b);
  EXPECT_EQ(b.parent(), &root);
  // Two children are named "A"; the search returns the first in child order.
  EXPECT_EQ(root.find_child("A"), &a);
  EXPECT_EQ(root.find_child("Z"), nullptr);
  // A node without a parent answers 0 rather than failing.
  EXPECT_EQ(root.index(), 0u);
}

TEST(NodeTree, VisibleInTreeNeedsEveryAncestorVisible) {
  Node root("root");
  auto& mid = root.emplace_child<Node>("mid");
  auto& leaf = mid.emplace_child<Node>("leaf");
  EXPECT_TRUE(leaf.is_visible_in_tree());
  mid.set_visible(false);
  // The leaf's own flag is untouched by hiding its parent; only the answer for the whole tree
  // changes.
  EXPECT_TRUE(leaf.visible());
  EXPECT_FALSE(leaf.is_visible_in_tree());
}

TEST(NodeTree, OpacityMultipliesDownTheTreeIntoWhatIsDrawn) {
  Node root("root");
  root.set_opacity(0.5f);
  auto& panel = root.add_child(std::make_unique<Box>("panel"));
  panel.set_opacity(0.5f);
  auto& leaf = panel.add_child(std::make_unique<Box>("leaf"));
  leaf.set_opacity(0.8f);
  // 0.5 for the root, 0.5 for the panel and 0.8 for the leaf make 0.2, while opacity() still gives
  // the leaf's own 0.8.
  EXPECT_FLOAT_EQ(leaf.effective_opacity(), 0.2f);
  EXPECT_FLOAT_EQ(leaf.opacity(), 0.8f);

  RecordingCanvas canvas;
  root.update_layout({0, 0});
  root.draw_tree(canvas, 1);
  // The root is a plain Node and draws nothing, so there are two calls, the parent's before its
  // child's.
  ASSERT_EQ(canvas.calls().size(), 2u);
  EXPECT_EQ(canvas.calls()[0].color.a, 64);  // 255 * 0.25, rounded
  EXPECT_EQ(canvas.calls()[1].color.a, 51);  // 255 * 0.2
}

TEST(NodeTree, HiddenOrTransparentSubtreesAreNotDrawn) {
  Node root("root");
  auto& hidden = root.add_child(std::make_unique<Box>("hidden"));
  hidden.emplace_child<Box>("under_hidden");
  hidden.set_visible(false);
  auto& clear = root.add_child(std::make_unique<Box>("clear"));
  clear.emplace_child<Box>("under_clear");
  clear.set_opacity(0);
  root.add_child(std::make_unique<Box>("shown"));
  RecordingCanvas canvas;
  root.update_layout({0, 0});
  root.draw_tree(canvas, 1);
  // Five boxes exist, but two sit in the hidden subtree and two in the transparent one. The
  // children there are visible and opaque themselves, so it is the parent that keeps them from
  // being drawn.
  EXPECT_EQ(canvas.calls().size(), 1u);
}

TEST(NodeTree, GlobalRectAddsTheParentsPositions) {
  Node root("root");
  root.set_rect({5, 7, 100, 100});
  auto& mid = root.emplace_child<Node>("mid");
  mid.set_rect({10, 20, 50, 50});
  auto& leaf = mid.emplace_child<Node>("leaf");
  leaf.set_rect({1, 2, 3, 4});
  root.update_layout({0, 0});
  // The root's own offset counts as well: x is 5 + 10 + 1 = 16 and y is 7 + 20 + 2 = 29. The size
  // is the leaf's own.
  EXPECT_EQ(leaf.global_rect(), (Rect{16, 29, 3, 4}));
}

// ---- Containers: a transparent child keeps its place, a hidden one gives it up ----

enum class Change { none, transparent, hidden };

// Shared by the row and the grid tests, which make the same three changes but expect different
// positions.
struct PlaceCase {
  const char* name;
  Change change;  // what happens to the middle child of three
  float third_x;  // where the last child then sits, in the container
};

class RowPlaces : public testing::TestWithParam<PlaceCase> {};

TEST_P(RowPlaces, LastChildSitsWhereTheMiddleOneLeavesIt) {
  const auto& p = GetParam();
  Node root("root");
  root.set_rect({0, 0, 200, 100});
  auto& row = root.emplace_child<engine::Row>("row", 10);
  row.set_rect({0, 0, 200, 40});
  row.emplace_child<Box>("a", Vec2{20, 20});
  auto& middle = row.emplace_child<Box>("b", Vec2{30, 30});
  auto& last = row.emplace_child<Box>("c", Vec2{40, 10});
  if (p.change == Change::transparent) middle.set_opacity(0);
  if (p.change == Change::hidden) middle.set_visible(false);
  root.update_layout({0, 0});
  root.update_layout({0, 0});  // laying out again changes nothing
  EXPECT_FLOAT_EQ(last.rect().x, p.third_x);
  // The row is 40 high and this child 10, which leaves (40 - 10) / 2 = 15 above it.
  EXPECT_FLOAT_EQ(last.rect().y, 15);  // centred vertically
  EXPECT_FLOAT_EQ(last.rect().w, 40);
}

INSTANTIATE_TEST_SUITE_P(Cases, RowPlaces,
                         testing::Values(
                             // 20 + 10 + 30 + 10 + 40 = 110 wide, centred in 200: starts at 45.
                             PlaceCase{"all_shown", Change::none, 45 + 20 + 10 + 30 + 10},
                             PlaceCase{"transparent_keeps_place", Change::transparent,
                                       45 + 20 + 10 + 30 + 10},
                             // 20 + 10 + 40 = 70 wide: starts at 65.
                             PlaceCase{"hidden_gives_it_up", Change::hidden, 65 + 20 + 10}),
                         [](const auto& info) { return std::string(info.param.name); });

class GridPlaces : public testing::TestWithParam<PlaceCase> {};

TEST_P(GridPlaces, LaterChildrenMoveUpOnlyForAHiddenOne) {
  const auto& p = GetParam();
  Node root("root");
  root.set_rect({0, 0, 200, 200});
  auto& grid = root.emplace_child<engine::Grid>("grid", 2, 10, 4);
  grid.set_rect({0, 0, 200, 200});
  std::vector<Box*> cells;
  // Five cells in two columns put the last one alone on row 3, so giving up one place moves it to
  // another row and column, which shows in its x.
  for (int i = 0; i < 5; ++i)
    cells.push_back(&grid.emplace_child<Box>(std::to_string(i), Vec2{40, 20}));
  if (p.change == Change::transparent) cells[1]->set_opacity(0);
  if (p.change == Change::hidden) cells[1]->set_visible(false);
  root.update_layout({0, 0});
  // Two columns of 40 with a gap of 10: 90 wide, from x = 55.
  EXPECT_FLOAT_EQ(cells[4]->rect().x, p.third_x);
  // The first cell stays at 55 in all three cases: with four cells or five, both columns are in
  // use and the grid stays 90 wide.
  EXPECT_FLOAT_EQ(cells[0]->rect().x, 55);
  EXPECT_EQ(cells[4]->rect().w, 40);
}

INSTANTIATE_TEST_SUITE_P(Cases, GridPlaces,
                         testing::Values(
                             // Five cells: the fifth starts row 3 on the left.
                             PlaceCase{"all_shown", Change::none, 55},
                             PlaceCase{"transparent_keeps_place", Change::transparent, 55},
                             // Four cells left: the fifth moves up into row 2, right column.
                             PlaceCase{"hidden_gives_it_up", Change::hidden, 105}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Grid, RowsAreCentredVerticallyAndSpacedByTheGap) {
  Node root("root");
  root.set_rect({0, 0, 200, 200});
  auto& grid = root.emplace_child<engine::Grid>("grid", 2, 10, 4);
  grid.set_rect({0, 0, 200, 200});
  std::vector<Box*> cells;
  for (int i = 0; i < 3; ++i)
    cells.push_back(&grid.emplace_child<Box>(std::to_string(i), Vec2{40, 20}));
  root.update_layout({0, 0});
  // Two rows of 20 with a gap of 4: 44 high, from y = 78.
  EXPECT_FLOAT_EQ(cells[0]->rect().y, 78);
  // One row down from 78: 20 for the row and 4 for the gap.
  EXPECT_FLOAT_EQ(cells[2]->rect().y, 102);
  EXPECT_FLOAT_EQ(cells[1]->rect().x, 105);
}

TEST(Grid, CellsShrinkWhenTheLargestChildIsHidden) {
  Node root("root");
  root.set_rect({0, 0, 300, 300});
  // With no gap given, the cells touch. Three columns are allowed but there are two children, and
  // the unfilled column takes no width, or the grid would be 180 wide and start at x = 60.
  auto& grid = root.emplace_child<engine::Grid>("grid", 3);
  grid.set_rect({0, 0, 300, 300});
  auto& small = grid.emplace_child<Box>("small", Vec2{20, 20});
  auto& big = grid.emplace_child<Box>("big", Vec2{60, 60});
  root.update_layout({0, 0});
  // Two cells of 60 (120 wide, from x = 90); the small child centred in the first.
  EXPECT_EQ(small.rect(), (Rect{110, 140, 20, 20}));
  EXPECT_EQ(big.rect(), (Rect{150, 120, 60, 60}));
  big.set_visible(false);
  // Cell size is worked out again at each layout from the children still shown, so it drops from
  // 60 to 20 and the grid starts at (300 - 20) / 2 = 140 both ways.
  root.update_layout({0, 0});
  // Alone, the small child is the grid: centred at its own size.
  EXPECT_EQ(small.rect(), (Rect{140, 140, 20, 20}));
}

TEST(Column, StacksFromTheTopCentredAcross) {
  Node root("root");
  root.set_rect({0, 0, 100, 300});
  auto& column = root.emplace_child<engine::Column>("column", 5);
  column.set_rect({0, 0, 100, 300});
  auto& a = column.emplace_child<Box>("a", Vec2{20, 30});
  auto& hidden = column.emplace_child<Box>("hidden", Vec2{50, 50});
  auto& b = column.emplace_child<Box>("b", Vec2{60, 10});
  hidden.set_visible(false);
  root.update_layout({0, 0});
  EXPECT_EQ(a.rect(), (Rect{40, 0, 20, 30}));
  // The hidden child gives up its height and its gap: y is 30 + 5 = 35, where keeping its place
  // would give 90. Across, (100 - 60) / 2 = 20.
  EXPECT_EQ(b.rect(), (Rect{20, 35, 60, 10}));
}

TEST(Containers, MinSizeOverridesTheRectangle) {
  Node root("root");
  root.set_rect({0, 0, 100, 100});
  auto& row = root.emplace_child<engine::Row>("row");
  row.set_rect({0, 0, 100, 100});
  auto& a = row.emplace_child<Box>("a", Vec2{10, 10});
  a.set_min_size({30, 50});
  root.update_layout({0, 0});
  // The minimum size replaces the 10 by 10 rectangle, and the layout writes it back into rect().
  // Centring uses it too: (100 - 30) / 2 = 35 and (100 - 50) / 2 = 25.
  EXPECT_EQ(a.rect(), (Rect{35, 25, 30, 50}));
}

// ---- Deferred removal ----

TEST(Removal, QueuedNodeStaysCountedAndDrawnUntilTheNextFrame) {
  StageHarness h;
  auto& a = h.root().emplace_child<Box>("a");
  auto& b = h.root().emplace_child<Box>("b");
  auto& c = h.root().emplace_child<Box>("c");
  // Only marks the node. References, counts and indexes held by other code stay valid until the
  // next frame, which is what lets a handler remove the node it is running for.
  b.queue_free();
  EXPECT_TRUE(b.is_queued_for_removal());
  EXPECT_EQ(h.root().child_count(), 3u);
  EXPECT_EQ(c.index(), 2u);
  RecordingCanvas canvas;
  // Draws the tree as it stands, without advancing a frame, so the queued box is still among the
  // three.
  h.stage.draw(canvas);
  EXPECT_EQ(canvas.calls().size(), 3u);

  h.frame();
  ASSERT_EQ(h.root().child_count(), 2u);
  EXPECT_EQ(&h.root().child(0), &a);
  // The later sibling closes the gap, so an index remembered from before the frame no longer fits.
  EXPECT_EQ(c.index(), 1u);
}

TEST(Removal, QueuedFromAWaitCompletesAtTheFollowingFrame) {
  StageHarness h;
  auto& box = h.root().emplace_child<Box>("box");
  // The wait belongs to the root, not to the box, and with a delay of 0 it runs in the first
  // frame. For the box to outlast that frame, the sweep must come before the waits within a frame.
  h.scheduler.after(h.root().lifetime(), 0, [&] { box.queue_free(); });
  h.frame();
  EXPECT_EQ(h.root().child_count(), 1u) << "not within the frame that queued it";
  h.frame();
  EXPECT_EQ(h.root().child_count(), 0u);
}

TEST(Removal, SweepsDeepNodesAndDropsTheirPendingCalls) {
  StageHarness h;
  auto& panel = h.root().emplace_child<Node>("panel");
  auto& inner = panel.emplace_child<Node>("inner");
  auto& kept = panel.emplace_child<Node>("kept");
  int calls = 0;
  // Tied to the lifetime of the node being removed. The call is due at 0.5, but the node goes at
  // the start of the run, well before that, and its pending call goes with it.
  h.scheduler.after(inner.lifetime(), 0.5, [&] { ++calls; });
  inner.queue_free();
  h.run_for(1.0);
  EXPECT_EQ(calls, 0);
  ASSERT_EQ(panel.child_count(), 1u);
  // Removal reaches below the root's direct children and leaves the sibling in place.
  EXPECT_EQ(&panel.child(0), &kept);
}

TEST(Removal, SweepReportsHowManyWentAndRemovesASubtreeWhole) {
  Node root("root");
  auto& a = root.emplace_child<Node>("a");
  a.emplace_child<Node>("a1").queue_free();  // goes with its parent
  auto& b = root.emplace_child<Node>("b");
  b.emplace_child<Node>("b1").queue_free();
  a.queue_free();
  // Three nodes are marked but two are counted: a, and b1 inside the surviving b. a1 leaves as
  // part of a's subtree and is not counted separately.
  EXPECT_EQ(root.sweep_removed(), 2u);
  EXPECT_EQ(root.child_count(), 1u);
  EXPECT_EQ(b.child_count(), 0u);
}

}  // namespace
