// A stand-in for a mobile ad network on machines that have none (the desktop window, the web
// page): loads take a while and now and then fail, and the adverts are full-screen test
// adverts drawn over the game. Everything runs on the game's scheduler, so it keeps to the
// virtual clock in tests, and every report reaches the game on its own thread inside a frame.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "engine/node.hpp"
#include "engine/scheduler.hpp"
#include "engine/signal.hpp"
#include "game/ad_service.hpp"

namespace platform {

class TestAdvert;

struct AdSimulatorOptions {
  // A load takes a time drawn uniformly from this range, in seconds.
  double load_min = 0.5;
  double load_max = 3.0;
  // The chance that a load fails with error code 0 (internal error), 1 (invalid request),
  // 2 (network error) and 3 (no fill). Code 1 ends the game's requests for the run, so it
  // stays rare.
  std::array<double, 4> failure_rates{0.03, 0.01, 0.05, 0.08};
  // Seconds before an advert offers its close button.
  double close_after = 5;
  // The rewarded video's length, and what it pays when watched to the end.
  double video_length = 15;
  std::string reward_currency = "coins";
  int reward_amount = 10;
  std::uint64_t seed = 1;
};

class AdSimulator final : public pictolex::AdService {
 public:
  explicit AdSimulator(AdSimulatorOptions options);
  AdSimulator(const AdSimulator&) = delete;
  AdSimulator& operator=(const AdSimulator&) = delete;
  ~AdSimulator() override;

  // Where adverts run and are drawn: the session's scheduler and a layer above the game.
  // Until then requests and shows do nothing.
  void attach(engine::Scheduler& scheduler, engine::Node& overlay);

  void start(const pictolex::AdSettings& settings, pictolex::AdListener& listener) override;
  // A request while one of the same kind is loading joins that load.
  void request_interstitial() override { request(interstitial_); }
  [[nodiscard]] bool interstitial_ready() const override { return interstitial_.ready; }
  [[nodiscard]] bool show_interstitial() override;
  // Its adverts are drawn in the game's own window, so they outlast a trip to the background.
  [[nodiscard]] bool interstitial_on_screen() const override { return advert() != nullptr; }
  void request_rewarded_video() override { request(rewarded_); }
  [[nodiscard]] bool rewarded_video_ready() const { return rewarded_.ready; }
  // With no video ready it reports closed at once, so the game is never left waiting.
  void show_rewarded_video() override;

  // The system's back key: true when an advert is up and takes the key (closing it if the
  // close button is showing), as a phone's advert screen does.
  bool back_key();
  // The advert on screen, or nullptr.
  [[nodiscard]] TestAdvert* advert() const;

 private:
  enum class Kind { interstitial, rewarded };
  struct Slot {
    Kind kind;
    bool loading = false;
    bool ready = false;
  };

  void request(Slot& slot);
  void finish_load(Slot& slot);
  // The failure code a load ends with, or -1 when it succeeds.
  int draw_outcome();
  void open(Kind kind);
  void close_advert();
  // Reports come at the start of the next frame, as a real service posts them to the game's
  // thread; a report never runs inside the call or press that caused it.
  void post(void (AdSimulator::*report)());
  void report_interstitial_closed() { listener_->interstitial_closed(); }
  void report_rewarded_closed() { listener_->rewarded_video_closed(); }
  void report_reward() { listener_->rewarded(options_.reward_currency, options_.reward_amount); }

  AdSimulatorOptions options_;
  std::mt19937_64 random_;
  engine::Scheduler* scheduler_ = nullptr;
  engine::Node* overlay_ = nullptr;
  pictolex::AdSettings settings_;
  pictolex::AdListener* listener_ = nullptr;
  Slot interstitial_{Kind::interstitial};
  Slot rewarded_{Kind::rewarded};
  TestAdvert* advert_ = nullptr;
  std::weak_ptr<void> advert_alive_;
  engine::Connections advert_connections_;
  engine::Lifetime lifetime_;
};

}  // namespace platform
