// The ad-service adapter: forwards the game's requests and raises the service's reports as
// events, so screens connect to adverts like to any other component.
#pragma once

#include <string>

#include "engine/signal.hpp"
#include "game/ad_service.hpp"

namespace pictolex {

class Publicidad final : private AdListener {
 public:
  explicit Publicidad(AdService& service) : service_(&service) {}

  void iniciar(const AdSettings& settings) { service_->start(settings, *this); }
  void request_interstitial() { service_->request_interstitial(); }
  [[nodiscard]] bool interstitial_ready() const { return service_->interstitial_ready(); }
  // One that cannot be shown counts as closed at once, so the game always goes on.
  void show_interstitial() {
    mostrando_intersticial_ = true;
    if (!service_->show_interstitial()) interstitial_closed();
  }
  [[nodiscard]] bool interstitial_showing() const { return mostrando_intersticial_; }
  // An interstitial shown but gone without its report (the app sent to the background and
  // back, the advert no longer up) counts as closed, once.
  void interstitial_closed_without_report() {
    if (!service_->interstitial_on_screen()) interstitial_closed();
  }
  void request_rewarded_video() { service_->request_rewarded_video(); }
  void show_rewarded_video() { service_->show_rewarded_video(); }

  [[nodiscard]] engine::Sink<int> on_interstitial_failed_to_load() {
    return engine::Sink<int>(failed_);
  }
  [[nodiscard]] engine::Sink<> on_interstitial_closed() { return engine::Sink<>(closed_); }
  [[nodiscard]] engine::Sink<> on_rewarded_video_loaded() { return engine::Sink<>(r_loaded_); }
  [[nodiscard]] engine::Sink<int> on_rewarded_video_failed_to_load() {
    return engine::Sink<int>(r_failed_);
  }
  [[nodiscard]] engine::Sink<std::string, int> on_rewarded() {
    return engine::Sink<std::string, int>(rewarded_);
  }
  [[nodiscard]] engine::Sink<> on_rewarded_video_closed() { return engine::Sink<>(r_closed_); }

 private:
  // Nobody waits for an interstitial: the completion asks whether one is ready.
  void interstitial_loaded() override {}
  void interstitial_failed_to_load(int code) override { failed_.emit(code); }
  void interstitial_closed() override {
    if (!mostrando_intersticial_) return;  // already counted as closed
    mostrando_intersticial_ = false;
    closed_.emit();
  }
  void rewarded_video_loaded() override { r_loaded_.emit(); }
  void rewarded_video_failed_to_load(int code) override { r_failed_.emit(code); }
  void rewarded(const std::string& currency, int amount) override {
    rewarded_.emit(currency, amount);
  }
  void rewarded_video_closed() override { r_closed_.emit(); }

  AdService* service_;
  bool mostrando_intersticial_ = false;
  engine::Signal<int> failed_;
  engine::Signal<> closed_;
  engine::Signal<> r_loaded_;
  engine::Signal<int> r_failed_;
  engine::Signal<std::string, int> rewarded_;
  engine::Signal<> r_closed_;
};

}  // namespace pictolex
