// The ad service of a device that has none.
#pragma once

#include "game/ad_service.hpp"

namespace platform {

// No ad service on this device: nothing happens, nothing is ever ready.
class NoAdService final : public pictolex::AdService {
 public:
  void start(const pictolex::AdSettings&, pictolex::AdListener&) override {}
  void request_interstitial() override {}
  [[nodiscard]] bool interstitial_ready() const override { return false; }
  [[nodiscard]] bool show_interstitial() override { return false; }
  void request_rewarded_video() override {}
  void show_rewarded_video() override {}
};

}  // namespace platform
