// Headless sounds: nothing is heard, but every sound reports its real length (from the file's
// samples) and each play is recorded by element name.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/sound.hpp"
#include "platform/assets.hpp"

namespace platform {

class SilentSoundBank final : public engine::SoundBank {
 public:
  explicit SilentSoundBank(const Assets& assets) : assets_(&assets) {}

  [[nodiscard]] double length(const std::string& path) override;
  void play(const std::string& path, const std::string& element) override;

  // Element names of the sounds played, in order, since the last clear_played().
  [[nodiscard]] const std::vector<std::string>& played() const { return played_; }
  void clear_played() { played_.clear(); }

 private:
  const Assets* assets_;
  std::unordered_map<std::string, double> lengths_;
  std::vector<std::string> played_;
};

}  // namespace platform
