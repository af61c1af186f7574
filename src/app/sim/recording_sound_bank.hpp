// A sound bank that notes every sound played, by element name, before passing it on.
#pragma once

#include <string>

#include "app/sim/event_log.hpp"
#include "engine/sound.hpp"

namespace sim {

class RecordingSoundBank final : public engine::SoundBank {
 public:
  RecordingSoundBank(engine::SoundBank& inner, EventLog& log) : inner_(&inner), log_(&log) {}
  [[nodiscard]] double length(const std::string& path) override { return inner_->length(path); }
  void play(const std::string& path, const std::string& element) override {
    log_->add("sound", "name", element);
    inner_->play(path, element);
  }

 private:
  engine::SoundBank* inner_;
  EventLog* log_;
};

}  // namespace sim
