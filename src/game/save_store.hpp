// Where the save record's bytes live between runs. The game asks this of its platform; the
// platform's sealed file provides it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pictolex {

// Why the store could not do something: `reason` in plain words for the player ("the disk is
// full"), `detail` naming the file and the system's own words, for the log.
struct StoreError {
  std::string reason;
  std::string detail;
};

enum class ReadStatus {
  ok,
  missing,     // nothing stored yet
  unopenable,  // there, but could not be read (not a regular file, not allowed, an I/O error)
  damaged,     // read whole, but not one of ours, cut short, altered, or another pass phrase
};

// What a write did: true when the new bytes are in place, otherwise why not. A store whose
// writes finish later (a browser's) answers `pending`, and tells the outcome afterwards.
struct WriteResult {
  std::optional<StoreError> error;
  bool pending = false;
  [[nodiscard]] bool ok() const { return !error; }
  explicit operator bool() const { return ok(); }
};

struct ReadResult {
  ReadStatus status = ReadStatus::missing;
  std::vector<std::uint8_t> payload;
  StoreError error;  // for unopenable
};

// The stored record, and the one it replaced, kept as a fallback when the newer is damaged.
enum class Generation { current, previous };

enum class PrepareStatus {
  ready,
  in_use,    // another run of the game holds the place: this one must not touch it
  unusable,  // the place cannot be made or claimed; reads and writes may still fail or work
};

struct PrepareResult {
  PrepareStatus status = PrepareStatus::ready;
  StoreError error;  // for in_use and unusable
};

class SaveStore {
 public:
  virtual ~SaveStore() = default;

  // Makes and claims the place the record goes, once at start-up, before the first read. The
  // claim lasts as long as the store.
  [[nodiscard]] virtual PrepareResult prepare() = 0;
  // Replaces the stored bytes as one step, keeping the replaced ones as the previous
  // generation: afterwards the store holds the old bytes or the new ones, never neither.
  // When it fails the old bytes are untouched.
  [[nodiscard]] virtual WriteResult write(std::span<const std::uint8_t> payload) = 0;
  [[nodiscard]] virtual ReadResult read(Generation generation = Generation::current) = 0;
  // Keeps a generation that was read but is damaged aside, never deleting or replacing any
  // file: where it went, or none when it could not be moved.
  [[nodiscard]] virtual std::optional<std::filesystem::path> set_aside(
      Generation generation = Generation::current) = 0;

  // Told the outcome of each write that answered `pending`, in the order they were made, on
  // the game's thread between frames. A store whose writes finish at once never calls it.
  using Written = std::function<void(const WriteResult&)>;
  virtual void on_written(Written /*told*/) {}
};

}  // namespace pictolex
