// What happened in a scripted run since the last look: sounds, saves, ad calls, URLs.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

namespace sim {

class EventLog {
 public:
  void add(std::string type, std::string key = {}, std::string value = {}) {
    nlohmann::json e{{"type", std::move(type)}};
    if (!key.empty()) e[key] = std::move(value);
    events_.push_back(std::move(e));
  }
  // The events in order, then forgets them.
  nlohmann::json take() { return std::exchange(events_, nlohmann::json::array()); }

 private:
  nlohmann::json events_ = nlohmann::json::array();
};

}  // namespace sim
