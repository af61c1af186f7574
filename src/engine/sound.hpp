// Short sounds by resource path; the platform implements playback (real or silent).
#pragma once

#include <string>

namespace engine {

class SoundBank {
 public:
  virtual ~SoundBank() = default;
  // Length in seconds, computed from the sound's samples; 0 for a sound that cannot be read.
  [[nodiscard]] virtual double length(const std::string& path) = 0;
  // Starts playback. `element` is the playing element's name (e.g. "SonidoClic"), for recorders.
  virtual void play(const std::string& path, const std::string& element) = 0;
};

}  // namespace engine
