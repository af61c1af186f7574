/*
 * Plays the ad service's part for a script: the game's calls are logged, and each valid report
 * becomes one call on the listener. The listener is held as a plain pointer from start until
 * reset, so it must stay alive for every report in between.
 */
#include "app/sim/scripted_ad_service.hpp"

#include <charconv>

namespace sim {

namespace {
bool parse_int(const std::string& text, int& out) {
  const auto* end = text.data() + text.size();
  const auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}
}  // namespace

void ScriptedAdService::start(const pictolex::AdSettings& /*settings*/,
                              pictolex::AdListener& listener) {
  listener_ = &listener;
  log_->add("ad", "call", "start");
}

// One loaded report allows one showing: the flag is read, then cleared, so a second call returns
// false until the next report. The closing is not reported here; the script sends it.
bool ScriptedAdService::show_interstitial() {
  log_->add("ad", "call", "show_interstitial");
  const bool shown = interstitial_ready_;
  interstitial_ready_ = false;
  return shown;
}

void ScriptedAdService::reset() {
  listener_ = nullptr;
  interstitial_ready_ = false;
}

std::string ScriptedAdService::report(const std::string& event,
                                      const std::vector<std::string>& args) {
  if (listener_ == nullptr) return "the game has not started";
  int code = 0;
  // Argument count and number form are part of each condition, so a known event with bad arguments
  // ends in the last branch.
  if (event == "interstitial_loaded" && args.empty()) {
    // Set before the listener is told, so that it can show the advert from inside the call.
    interstitial_ready_ = true;
    listener_->interstitial_loaded();
  } else if (event == "interstitial_failed" && args.size() == 1 && parse_int(args[0], code)) {
    interstitial_ready_ = false;
    listener_->interstitial_failed_to_load(code);
  } else if (event == "interstitial_closed" && args.empty()) {
    listener_->interstitial_closed();
  } else if (event == "rewarded_loaded" && args.empty()) {
    listener_->rewarded_video_loaded();
  } else if (event == "rewarded_failed" && args.size() == 1 && parse_int(args[0], code)) {
    listener_->rewarded_video_failed_to_load(code);
  } else if (event == "rewarded_earned" && args.size() == 2 && parse_int(args[1], code)) {
    listener_->rewarded(args[0], code);
  } else if (event == "rewarded_closed" && args.empty()) {
    listener_->rewarded_video_closed();
  } else {
    return "unknown ad report or wrong arguments: " + event;
  }
  return {};
}

}  // namespace sim
