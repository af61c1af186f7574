// The full-screen test advert the ad simulator shows: marked as a test, it shows the settings
// the ad service started with, offers its close button after a delay and, as a rewarded
// video, counts down to the reward.
#pragma once

#include <string>

#include "engine/node.hpp"
#include "engine/scheduler.hpp"
#include "engine/signal.hpp"
#include "engine/widgets.hpp"
#include "game/ad_service.hpp"

namespace platform {

// A ring of dots that fills clockwise from the top, with a label in the middle.
class CountdownRing : public engine::Node {
 public:
  CountdownRing(std::string name, float dot_radius, engine::TextStyle text_style);
  void set_progress(float p) { progress_ = p; }
  [[nodiscard]] float progress() const { return progress_; }
  void set_text(std::string t) { text_ = std::move(t); }
  [[nodiscard]] const std::string& text() const { return text_; }
  void set_colors(engine::Color done, engine::Color to_go) {
    done_ = done;
    to_go_ = to_go;
  }

 protected:
  void draw(engine::Canvas& canvas, float opacity) const override;

 private:
  float dot_radius_;
  engine::TextStyle text_style_;
  float progress_ = 0;
  std::string text_;
  engine::Color done_{255, 255, 255};
  engine::Color to_go_{255, 255, 255, 60};
};

struct TestAdvertContent {
  bool rewarded = false;
  pictolex::AdSettings settings;
  double close_after = 5;
  double video_length = 15;
};

class TestAdvert : public engine::Node {
 public:
  TestAdvert(engine::Scheduler& scheduler, TestAdvertContent content);

  // The player pressed the close button.
  [[nodiscard]] engine::Sink<> close_pressed() { return engine::Sink<>(close_pressed_); }
  // The rewarded video has played to its end.
  [[nodiscard]] engine::Sink<> completed() { return engine::Sink<>(completed_); }

  [[nodiscard]] bool rewarded() const { return content_.rewarded; }
  [[nodiscard]] engine::Button& close_button() { return *close_; }
  [[nodiscard]] bool close_offered() const { return close_->visible(); }
  [[nodiscard]] bool video_finished() const { return finished_; }

 protected:
  void draw(engine::Canvas& canvas, float opacity) const override;

 private:
  void build_header();
  void build_interstitial();
  void build_video();
  void build_settings();
  void offer_close();
  void finish_video();
  // Moves the countdowns and the video's picture along with the clock.
  void tick();

  engine::Scheduler* scheduler_;
  TestAdvertContent content_;
  double opened_at_;
  bool finished_ = false;
  CountdownRing* close_ring_ = nullptr;
  engine::Button* close_ = nullptr;
  CountdownRing* video_ring_ = nullptr;
  engine::Panel* progress_ = nullptr;
  engine::Label* reward_line_ = nullptr;
  engine::Label* note_ = nullptr;
  engine::Node* scene_ = nullptr;
  engine::Signal<> close_pressed_;
  engine::Signal<> completed_;
  engine::ScopedConnection on_close_;
};

}  // namespace platform
