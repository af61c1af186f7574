// What the page's scripts may ask of a running game: the record and the screen as the
// scenario runner reports them, and where an element is, so that a browser test can tap it
// with real touch events. Web build only.
#pragma once

#include <string>

#include "app/session.hpp"

namespace app::web {

class PageProbe {
 public:
  // Hands the page a handle to this probe (Module.pictolexProbe) until it is destroyed.
  explicit PageProbe(app::Session& session);
  ~PageProbe();
  PageProbe(const PageProbe&) = delete;
  PageProbe& operator=(const PageProbe&) = delete;

  // Answers as JSON text, valid until the next question: {"t", "record", "screen"}, as the
  // runner's `state` command prints them.
  [[nodiscard]] const char* state();
  // {"x", "y"}: the centre of the element (a negative index: the first of that name) in
  // canvas coordinates, or {"error"}.
  [[nodiscard]] const char* find(const std::string& name, int index);

 private:
  app::Session* session_;
  std::string answer_;
};

}  // namespace app::web
