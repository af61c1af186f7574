// The system's handler of web addresses, as the game needs it: the platform opens the page
// in the browser or the store app.
#pragma once

#include <string>

namespace pictolex {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual void open(const std::string& url) = 0;
};

}  // namespace pictolex
