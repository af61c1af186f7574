/*
 * Keeps a list of screens it does not own, the last being the top; each push or effective removal
 * reassigns input, leaving one listed screen taking presses.
 */
#include "engine/screen_stack.hpp"

#include <algorithm>

namespace engine {

ScreenStack::ScreenStack(Node& base) : screens_{&base} {
  base.set_visible(true);
  give_input_to_top();
}

void ScreenStack::push(Node& screen) {
  // Erased before appending so a repeated push never lists a screen twice.
  std::erase(screens_, &screen);
  screens_.push_back(&screen);
  screen.set_visible(true);
  give_input_to_top();
}

void ScreenStack::remove(Node& screen) {
  if (&screen == screens_.front()) return;
  screen.set_visible(false);
  std::erase(screens_, &screen);
  give_input_to_top();
}

bool ScreenStack::contains(const Node& screen) const {
  return std::find(screens_.begin(), screens_.end(), &screen) != screens_.end();
}

void ScreenStack::give_input_to_top() {
  for (Node* s : screens_) s->set_takes_input(s == screens_.back());
}

}  // namespace engine
