// Sounds heard through SDL_mixer, each loaded once and played on any free channel; lengths come
// from the loaded samples (or from the file when no audio device could be opened).
#pragma once

#include <memory>
#include <string>

#include "engine/sound.hpp"
#include "platform/assets.hpp"

namespace platform {

// Must be destroyed before the Runtime that opened the audio device.
class MixerSoundBank final : public engine::SoundBank {
 public:
  explicit MixerSoundBank(const Assets& assets);
  ~MixerSoundBank() override;
  MixerSoundBank(const MixerSoundBank&) = delete;
  MixerSoundBank& operator=(const MixerSoundBank&) = delete;

  [[nodiscard]] double length(const std::string& path) override;
  void play(const std::string& path, const std::string& element) override;
  // Holds every sound that is playing where it is, and lets them go on again.
  void pause();
  void resume();
  // Closes the audio device once nothing has played for a moment, so that no audio thread
  // runs while the player thinks; the next sound opens it again. Returns the seconds until
  // it is worth asking again (infinity while the device rests or there is none).
  [[nodiscard]] double rest();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
