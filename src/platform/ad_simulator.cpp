/*
 * Plays the part of an ad service: a request waits a random delay, then succeeds or fails by a
 * random draw, and a success makes its slot ready for one show. attach and start both have to come
 * before a request has any effect. Showing an advert uses up the slot and adds a TestAdvert to the
 * overlay, whose signals lead to the close and reward reports. Load results reach the listener
 * from the scheduled callback itself, while close and reward reports wait for the next frame.
 */
#include "platform/ad_simulator.hpp"

#include <utility>

#include "platform/test_advert.hpp"

namespace platform {

namespace {
// Uniform in [0, 1) from the generator's top 53 bits: the same draws on every standard
// library, unlike the standard distributions.
double unit_draw(std::mt19937_64& random) {
  return static_cast<double>(random() >> 11) * 0x1.0p-53;
}
}  // namespace

AdSimulator::AdSimulator(AdSimulatorOptions options)
    : options_(std::move(options)), random_(options_.seed) {}

AdSimulator::~AdSimulator() = default;

void AdSimulator::attach(engine::Scheduler& scheduler, engine::Node& overlay) {
  scheduler_ = &scheduler;
  overlay_ = &overlay;
}

void AdSimulator::start(const pictolex::AdSettings& settings, pictolex::AdListener& listener) {
  settings_ = settings;
  listener_ = &listener;
}

void AdSimulator::request(Slot& slot) {
  // The loading flag keeps one load per slot in flight, so repeated requests bring a single
  // report.
  if (listener_ == nullptr || scheduler_ == nullptr || slot.loading) return;
  slot.loading = true;
  const double delay =
      options_.load_min + unit_draw(random_) * (options_.load_max - options_.load_min);
  scheduler_->after(lifetime_, delay, [this, &slot] { finish_load(slot); });
}

int AdSimulator::draw_outcome() {
  double u = unit_draw(random_);
  for (int code = 0; code < static_cast<int>(options_.failure_rates.size()); ++code) {
    u -= options_.failure_rates[static_cast<std::size_t>(code)];
    if (u < 0) return code;
  }
  return -1;
}

void AdSimulator::finish_load(Slot& slot) {
  // Both flags are settled before the listener is called, so it can request again or show the
  // advert from inside its callback.
  slot.loading = false;
  const int code = draw_outcome();
  // A failed load also drops the advert loaded before it, as the network's SDKs do.
  slot.ready = code < 0;
  const bool interstitial = slot.kind == Kind::interstitial;
  if (code >= 0) {
    if (interstitial) {
      listener_->interstitial_failed_to_load(code);
    } else {
      listener_->rewarded_video_failed_to_load(code);
    }
  } else if (interstitial) {
    listener_->interstitial_loaded();
  } else {
    listener_->rewarded_video_loaded();
  }
}

bool AdSimulator::show_interstitial() {
  if (!interstitial_.ready || advert() != nullptr) return false;
  // An advert is good for one show; the next one needs a new request.
  interstitial_.ready = false;
  open(Kind::interstitial);
  return true;
}

void AdSimulator::show_rewarded_video() {
  if (listener_ == nullptr || scheduler_ == nullptr) return;
  if (!rewarded_.ready || advert() != nullptr) {
    post(&AdSimulator::report_rewarded_closed);
    return;
  }
  rewarded_.ready = false;
  open(Kind::rewarded);
}

// Relies on attach having set scheduler_ and overlay_, which holds because a slot becomes ready
// only through a load, and a load needs attach.
void AdSimulator::open(Kind kind) {
  TestAdvertContent content;
  content.rewarded = kind == Kind::rewarded;
  content.settings = settings_;
  content.close_after = options_.close_after;
  content.video_length = options_.video_length;
  advert_ = &overlay_->emplace_child<TestAdvert>(*scheduler_, std::move(content));
  // The token lets advert() notice that the node has been destroyed without touching the raw
  // pointer.
  advert_alive_ = advert_->lifetime().token();
  advert_connections_.clear();
  advert_connections_ += advert_->close_pressed().connect([this] { close_advert(); });
  advert_connections_ +=
      advert_->completed().connect([this] { post(&AdSimulator::report_reward); });
}

void AdSimulator::close_advert() {
  TestAdvert* shown = advert();
  if (shown == nullptr) return;
  // Read before the state is cleared, as it picks which closed report to post.
  const bool rewarded = shown->rewarded();
  shown->queue_free();
  advert_connections_.clear();
  advert_ = nullptr;
  post(rewarded ? &AdSimulator::report_rewarded_closed : &AdSimulator::report_interstitial_closed);
}

TestAdvert* AdSimulator::advert() const {
  // expired() is tested before advert_ is dereferenced, since the pointer may dangle once the
  // token has lapsed.
  if (advert_ == nullptr || advert_alive_.expired() || advert_->is_queued_for_removal()) {
    return nullptr;
  }
  return advert_;
}

bool AdSimulator::back_key() {
  TestAdvert* shown = advert();
  if (shown == nullptr) return false;
  // Before the close button is offered the key is still taken, so it does not reach the game under
  // the advert.
  if (shown->close_offered()) close_advert();
  return true;
}

void AdSimulator::post(void (AdSimulator::*report)()) {
  scheduler_->next_frame(lifetime_, [this, report] { (this->*report)(); });
}

}  // namespace platform
