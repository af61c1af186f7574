// The mobile ad service as the game sees it: requests and shows, with reports coming back
// on the game's thread through a listener. The platform provides it.
#pragma once

#include <string>

namespace pictolex {

class AdListener {
 public:
  virtual ~AdListener() = default;
  virtual void interstitial_loaded() = 0;
  virtual void interstitial_failed_to_load(int error_code) = 0;
  virtual void interstitial_closed() = 0;
  virtual void rewarded_video_loaded() = 0;
  virtual void rewarded_video_failed_to_load(int error_code) = 0;
  virtual void rewarded(const std::string& currency, int amount) = 0;
  virtual void rewarded_video_closed() = 0;
};

// Settings the service starts with; fixed for the build.
struct AdSettings {
  bool test_ads = true;
  std::string interstitial_unit;
  std::string rewarded_unit;
  bool child_directed = false;
  bool personalized = false;
  std::string max_content_rating = "G";
};

class AdService {
 public:
  virtual ~AdService() = default;
  virtual void start(const AdSettings& settings, AdListener& listener) = 0;
  virtual void request_interstitial() = 0;
  [[nodiscard]] virtual bool interstitial_ready() const = 0;
  // False when it could not be shown (then no closed report comes).
  [[nodiscard]] virtual bool show_interstitial() = 0;
  // Whether an interstitial it showed is still up. A service whose adverts run in an
  // activity of their own has none up once the game is in front again.
  [[nodiscard]] virtual bool interstitial_on_screen() const { return false; }
  virtual void request_rewarded_video() = 0;
  virtual void show_rewarded_video() = 0;
};
}  // namespace pictolex
