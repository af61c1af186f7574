// The screens in the order they came up, over a base screen that is always there: the top one
// alone takes presses, and the keys go to it. A screen shows by being pushed and hides by being
// removed, so what is on top is never worked out from what happens to be visible.
#pragma once

#include <vector>

#include "engine/node.hpp"

namespace engine {

class ScreenStack {
 public:
  // `base` is shown and stays at the bottom.
  explicit ScreenStack(Node& base);
  ScreenStack(const ScreenStack&) = delete;
  ScreenStack& operator=(const ScreenStack&) = delete;

  // Shows `screen` on top; one already up moves to the top.
  void push(Node& screen);
  // Hides `screen` wherever it lies: one under another may go first (a panel under the menu
  // fading in over it). The base is never removed.
  void remove(Node& screen);

  [[nodiscard]] Node& top() const { return *screens_.back(); }
  [[nodiscard]] bool contains(const Node& screen) const;
  [[nodiscard]] std::size_t size() const { return screens_.size(); }

 private:
  void give_input_to_top();

  std::vector<Node*> screens_;  // the base first
};

}  // namespace engine
