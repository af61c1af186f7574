/*
 * Keeps a tree in which parents own their children and children point back to their parent. Layout
 * runs from the root down, turning local rectangles into global ones; drawing follows child order,
 * and hit testing goes the opposite way. Removal is deferred: nodes are flagged, and a later sweep
 * destroys them.
 */
#include "engine/node.hpp"

#include <algorithm>
#include <utility>

namespace engine {

Node::Node(std::string name) : name_(std::move(name)) {}

void Node::adopt(std::unique_ptr<Node> child) {
  child->parent_ = this;
  children_.push_back(std::move(child));
}

void Node::adopt(std::unique_ptr<Node> child, std::size_t index) {
  child->parent_ = this;
  const auto at = static_cast<std::ptrdiff_t>(std::min(index, children_.size()));
  children_.insert(children_.begin() + at, std::move(child));
}

std::size_t Node::index() const {
  if (parent_ == nullptr) return 0;
  const auto& siblings = parent_->children_;
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) return i;
  }
  return 0;
}

Node* Node::find_child(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->name_ == name) return c.get();
  }
  return nullptr;
}

std::size_t Node::sweep_removed() {
  const std::size_t before = children_.size();
  std::erase_if(children_, [](const auto& c) { return c->queued_for_removal_; });
  std::size_t removed = before - children_.size();
  // A removed child counts once, whatever it held, since its subtree was destroyed with it.
  for (const auto& c : children_) removed += c->sweep_removed();
  return removed;
}

bool Node::has_queued_removal() const {
  return std::any_of(children_.begin(), children_.end(), [](const auto& c) {
    return c->queued_for_removal_ || c->has_queued_removal();
  });
}

bool Node::is_visible_in_tree() const {
  for (const Node* n = this; n != nullptr; n = n->parent_) {
    if (!n->visible_) return false;
  }
  return true;
}

float Node::effective_opacity() const {
  float o = 1;
  for (const Node* n = this; n != nullptr; n = n->parent_) o *= n->opacity_;
  return o;
}

Vec2 Node::min_size() const {
  // A negative minimum means unset, and that axis falls back to the current rectangle.
  return {min_size_.x >= 0 ? min_size_.x : rect_.w, min_size_.y >= 0 ? min_size_.y : rect_.h};
}

void Node::update_layout(Vec2 parent_origin) {
  // Must come before the children are visited, since it may set the rectangles their global
  // positions are computed from.
  layout();
  global_rect_ = rect_.moved(parent_origin.x, parent_origin.y);
  const Vec2 origin{global_rect_.x, global_rect_.y};
  for (const auto& c : children_) c->update_layout(origin);
}

void Node::draw_tree(Canvas& canvas, float parent_opacity) const {
  if (!visible_) return;
  const float o = parent_opacity * opacity_;
  if (o <= 0.001f) return;
  if (drawn_as_layer_ && opacity_ < 0.999f && canvas.records_layers()) {
    canvas.mark_layer_begin(opacity_);
    // The node's own opacity goes into the mark alone, so the recorded calls stay identical while
    // it fades and same_calls() can match them.
    draw(canvas, parent_opacity);
    for (const auto& c : children_) c->draw_tree(canvas, parent_opacity);
    canvas.mark_layer_end();
    return;
  }
  draw(canvas, o);
  for (const auto& c : children_) c->draw_tree(canvas, o);
}

Node* Node::hit_test(Vec2 p) {
  if (!visible_ || !takes_input_) return nullptr;
  // Later children are drawn on top, so they are asked first. They are asked even when the point
  // lies outside this node.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    if (Node* hit = (*it)->hit_test(p)) return hit;
  }
  if (catches_pointer() && touch_rect().contains(p)) return this;
  return nullptr;
}

}  // namespace engine
