// The element tree: names, ordered children, visibility, opacity multiplied down the tree,
// enabled state, layout rectangles and removal that completes at the next frame.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/canvas.hpp"
#include "engine/geometry.hpp"
#include "engine/scheduler.hpp"

namespace engine {

class Node {
 public:
  explicit Node(std::string name);
  virtual ~Node() = default;
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  [[nodiscard]] const std::string& name() const { return name_; }

  // The parent owns its children; callers keep the returned reference only to observe.
  template <typename T>
  T& add_child(std::unique_ptr<T> child) {
    T& ref = *child;
    adopt(std::move(child));
    return ref;
  }
  template <typename T, typename... Args>
  T& emplace_child(Args&&... args) {
    return add_child(std::make_unique<T>(std::forward<Args>(args)...));
  }
  // The same, at this place among the children (drawn under those after it).
  template <typename T, typename... Args>
  T& emplace_child_at(std::size_t index, Args&&... args) {
    auto child = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *child;
    adopt(std::move(child), index);
    return ref;
  }
  [[nodiscard]] Node* parent() const { return parent_; }
  [[nodiscard]] const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  [[nodiscard]] std::size_t child_count() const { return children_.size(); }
  [[nodiscard]] Node& child(std::size_t i) const { return *children_.at(i); }
  // 0-based place among the parent's children (nodes waiting for removal still count).
  [[nodiscard]] std::size_t index() const;
  // The first direct child with this name, or nullptr.
  [[nodiscard]] Node* find_child(std::string_view name) const;

  // Removal is deferred: the node stays in place, drawn and counted, until the next frame
  // starts, so nothing is destroyed while one of its handlers is still running.
  void queue_free() { queued_for_removal_ = true; }
  [[nodiscard]] bool is_queued_for_removal() const { return queued_for_removal_; }
  // Removes every queued node below this one; returns how many were removed.
  std::size_t sweep_removed();
  // Whether some node below this one waits for its removal.
  [[nodiscard]] bool has_queued_removal() const;

  void set_visible(bool v) { visible_ = v; }
  [[nodiscard]] bool visible() const { return visible_; }
  [[nodiscard]] bool is_visible_in_tree() const;

  void set_opacity(float o) { opacity_ = o; }
  [[nodiscard]] float opacity() const { return opacity_; }
  [[nodiscard]] float effective_opacity() const;
  // While partly transparent, the subtree is drawn as one layer blended at this node's
  // opacity (a screen fading over another): its own calls stay the same frame after frame.
  void set_drawn_as_layer(bool l) { drawn_as_layer_ = l; }
  [[nodiscard]] bool drawn_as_layer() const { return drawn_as_layer_; }

  void set_enabled(bool e) { enabled_ = e; }
  [[nodiscard]] bool enabled() const { return enabled_; }

  // Position relative to the parent's rectangle; containers overwrite it in layout().
  void set_rect(Rect r) { rect_ = r; }
  [[nodiscard]] const Rect& rect() const { return rect_; }
  // Canvas coordinates as of the last layout pass.
  [[nodiscard]] const Rect& global_rect() const { return global_rect_; }
  // The size a container gives this node; defaults to the rectangle's size.
  void set_min_size(Vec2 s) { min_size_ = s; }
  [[nodiscard]] Vec2 min_size() const;

  // Lays out this subtree and records canvas rectangles.
  void update_layout(Vec2 parent_origin);

  // Draws this node and its visible subtree.
  void draw_tree(Canvas& canvas, float parent_opacity) const;

  // Input: whether this node takes a pointer that lands on it (so nodes beneath never see it).
  [[nodiscard]] virtual bool catches_pointer() const { return blocks_pointer_; }
  void set_blocks_pointer(bool b) { blocks_pointer_ = b; }
  virtual void pointer_down(Vec2 /*p*/) {}
  virtual void pointer_up(Vec2 /*p*/, bool /*inside*/) {}
  // Whether presses may reach this subtree at all: a screen under the top one takes none.
  void set_takes_input(bool t) { takes_input_ = t; }
  [[nodiscard]] bool takes_input() const { return takes_input_; }
  // The topmost visible node under p that catches pointers, or nullptr.
  [[nodiscard]] Node* hit_test(Vec2 p);
  // Extra room around the rectangle that still counts as a press on it, for elements drawn
  // smaller than a finger needs; neighbours' margins should not overlap.
  void set_touch_margin(float m) { touch_margin_ = m; }
  [[nodiscard]] Rect touch_rect() const {
    return {global_rect_.x - touch_margin_, global_rect_.y - touch_margin_,
            global_rect_.w + 2 * touch_margin_, global_rect_.h + 2 * touch_margin_};
  }

  [[nodiscard]] const Lifetime& lifetime() const { return lifetime_; }

 protected:
  // Places the children; the default leaves their rectangles as they are.
  virtual void layout() {}
  virtual void draw(Canvas& /*canvas*/, float /*opacity*/) const {}

 private:
  void adopt(std::unique_ptr<Node> child);
  void adopt(std::unique_ptr<Node> child, std::size_t index);

  std::string name_;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  bool visible_ = true;
  float opacity_ = 1;
  bool enabled_ = true;
  bool drawn_as_layer_ = false;
  bool blocks_pointer_ = false;
  bool takes_input_ = true;
  bool queued_for_removal_ = false;
  Rect rect_;
  Rect global_rect_;
  Vec2 min_size_{-1, -1};
  float touch_margin_ = 0;
  Lifetime lifetime_;
};

}  // namespace engine
