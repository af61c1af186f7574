// The system's handler of web addresses in a scripted run: opens nothing, logs each address.
#pragma once

#include <string>

#include "app/sim/event_log.hpp"
#include "game/url_opener.hpp"

namespace sim {

class LoggingUrlOpener final : public pictolex::UrlOpener {
 public:
  explicit LoggingUrlOpener(EventLog& log) : log_(&log) {}
  void open(const std::string& url) override { log_->add("url", "url", url); }

 private:
  EventLog* log_;
};

}  // namespace sim
