// Where the save record's bytes live between runs. The game asks this of its platform; the
// platform's sealed file provides it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace pictolex {

enum class ReadStatus {
  ok,
  missing,     // nothing stored yet
  unopenable,  // there, but not a readable regular file
  damaged,     // not one of ours, cut short, altered, or sealed with another pass phrase
};

struct ReadResult {
  ReadStatus status = ReadStatus::missing;
  std::vector<std::uint8_t> payload;
};

class SaveStore {
 public:
  virtual ~SaveStore() = default;

  // Makes the place the record goes, once at start-up, before the first read.
  virtual void prepare() = 0;
  // Replaces the stored bytes as one step: afterwards the store holds the old bytes or the
  // new ones, never neither. False when the new bytes could not be put in place.
  [[nodiscard]] virtual bool write(std::span<const std::uint8_t> payload) = 0;
  [[nodiscard]] virtual ReadResult read() = 0;
  // Keeps unreadable stored bytes aside, never deleting them: where they went, or none when
  // nothing could be moved.
  [[nodiscard]] virtual std::optional<std::filesystem::path> set_aside() = 0;
};

}  // namespace pictolex
