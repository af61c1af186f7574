/*
 * Measures each path's length once and reuses it, a 0 for an unreadable file included, and logs
 * plays by element name.
 */
#include "platform/silent_sound_bank.hpp"

#include "platform/wav_length.hpp"

namespace platform {

double SilentSoundBank::length(const std::string& path) {
  if (const auto it = lengths_.find(path); it != lengths_.end()) return it->second;
  return lengths_.emplace(path, wav_length(*assets_, path)).first->second;
}

void SilentSoundBank::play(const std::string& /*path*/, const std::string& element) {
  played_.push_back(element);
}

}  // namespace platform
