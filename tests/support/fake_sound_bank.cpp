/*
 * Answers lengths from a table and logs plays in order, with no audio.
 */
#include "support/fake_sound_bank.hpp"

namespace test_support {

double FakeSoundBank::length(const std::string& path) {
  const auto it = lengths_.find(path);
  // Looked up with find, so asking about an unset path adds no entry.
  return it == lengths_.end() ? default_length_ : it->second;
}

void FakeSoundBank::play(const std::string& path, const std::string& element) {
  plays_.push_back({path, element});
}

std::vector<std::string> FakeSoundBank::elements() const {
  std::vector<std::string> out;
  out.reserve(plays_.size());
  for (const auto& p : plays_) out.push_back(p.element);
  return out;
}

}  // namespace test_support
