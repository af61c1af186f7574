// A SoundBank with lengths set by the test, that records what was played instead of playing.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/sound.hpp"

namespace test_support {

class FakeSoundBank : public engine::SoundBank {
 public:
  struct Play {
    std::string path;
    std::string element;
    friend bool operator==(const Play&, const Play&) = default;
  };

  // Sounds not given a length last `default_length` seconds.
  explicit FakeSoundBank(double default_length = 0) : default_length_(default_length) {}

  void set_length(const std::string& path, double seconds) { lengths_[path] = seconds; }
  [[nodiscard]] double length(const std::string& path) override;
  void play(const std::string& path, const std::string& element) override;

  [[nodiscard]] const std::vector<Play>& plays() const { return plays_; }
  // The element names that played, in order.
  [[nodiscard]] std::vector<std::string> elements() const;
  void clear() { plays_.clear(); }

 private:
  double default_length_;
  std::map<std::string, double> lengths_;
  std::vector<Play> plays_;
};

}  // namespace test_support
