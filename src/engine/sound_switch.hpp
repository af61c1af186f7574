// The player's sound setting over a sound bank: when off nothing is heard, yet every sound
// still reports its length, so the waits timed by sounds keep theirs.
#pragma once

#include <string>

#include "engine/signal.hpp"
#include "engine/sound.hpp"

namespace engine {

class SoundSwitch final : public SoundBank {
 public:
  SoundSwitch(SoundBank& inner, bool on) : inner_(&inner), on_(on) {}

  [[nodiscard]] double length(const std::string& path) override { return inner_->length(path); }
  void play(const std::string& path, const std::string& element) override {
    if (on_) inner_->play(path, element);
  }

  [[nodiscard]] bool on() const { return on_; }
  void set_on(bool on) {
    if (on == on_) return;
    on_ = on;
    changed_.emit(on_);
  }
  // Raised with the new setting whenever it changes.
  [[nodiscard]] Sink<bool> changed() { return Sink<bool>(changed_); }

 private:
  SoundBank* inner_;
  bool on_;
  Signal<bool> changed_;
};

}  // namespace engine
