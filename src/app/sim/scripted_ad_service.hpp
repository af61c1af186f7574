// An ad service driven by the script: calls are logged, reports arrive by `ad` commands.
#pragma once

#include <string>
#include <vector>

#include "app/sim/event_log.hpp"
#include "game/ad_service.hpp"

namespace sim {

class ScriptedAdService final : public pictolex::AdService {
 public:
  explicit ScriptedAdService(EventLog& log) : log_(&log) {}

  void start(const pictolex::AdSettings& settings, pictolex::AdListener& listener) override;
  void request_interstitial() override { log_->add("ad", "call", "request_interstitial"); }
  [[nodiscard]] bool interstitial_ready() const override { return interstitial_ready_; }
  [[nodiscard]] bool show_interstitial() override;
  void request_rewarded_video() override { log_->add("ad", "call", "request_rewarded_video"); }
  void show_rewarded_video() override { log_->add("ad", "call", "show_rewarded_video"); }

  // Delivers a report named as in the script; returns an error message, or "" when done.
  std::string report(const std::string& event, const std::vector<std::string>& args);
  // A restarted run starts a new service.
  void reset();

 private:
  EventLog* log_;
  pictolex::AdListener* listener_ = nullptr;
  bool interstitial_ready_ = false;
};

}  // namespace sim
