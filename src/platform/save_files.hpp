// The files of one save in its folder: "data.dat", the generation before it "data.dat.prev",
// the temporaries a save is written to, the names damaged files are kept under, and the lock
// that keeps a second run of the game away from them. Bytes only; sealing is the caller's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/stored_bytes.hpp"

namespace platform {

class SaveFiles final : public StoredBytes {
 public:
  // path: the save file itself, inside its folder. A path without a folder means the system
  // gave the game none: every step then fails, saying so. Without keep_previous a write
  // replaces the file and keeps no generation before it.
  explicit SaveFiles(std::filesystem::path path, bool keep_previous = true);
  ~SaveFiles() override;
  SaveFiles(const SaveFiles&) = delete;
  SaveFiles& operator=(const SaveFiles&) = delete;

  // Makes the folder, takes its lock for the life of this object (in_use when another
  // process, or another object here, holds it) and removes the temporaries of saves that
  // were cut short, which only the lock's holder may do.
  [[nodiscard]] PrepareResult prepare() override;

  // A new temporary made for this write alone (never following or reusing what is there,
  // readable by the owner only), written, flushed; the current file renamed to the previous
  // generation's name; the temporary renamed to the current name; the folder flushed. After
  // prepare(), only into the folder it locked: one removed and made again is locked anew
  // first, and once another run has been found holding the new one, nothing is written.
  [[nodiscard]] WriteResult replace(std::span<const std::uint8_t> bytes) override;

  // The whole file, when it is a regular file of at most max_size bytes. Opening never
  // blocks and never follows a link: a FIFO, a device, a folder or a link is unopenable.
  [[nodiscard]] FileBytes read(Generation generation, std::size_t max_size) const override;

  // Renames the generation to "<name>.unreadable" (or ".unreadable.1", ...), never replacing
  // a file that is there, even one made a moment before.
  [[nodiscard]] std::optional<std::filesystem::path> set_aside(Generation generation) override;

  [[nodiscard]] std::filesystem::path path_of(Generation generation) const;

 private:
  [[nodiscard]] std::optional<StoreError> no_folder() const;
  [[nodiscard]] StoreError error(const char* step, const std::filesystem::path& file,
                                 int err) const;
  void remove_stale_temporaries() const;
  [[nodiscard]] std::optional<StoreError> still_locked();

  std::filesystem::path path_;
  bool keep_previous_;
  int dir_fd_ = -1;  // the folder, open and locked after prepare()
  bool locked_ = false;
  std::optional<StoreError> taken_;  // another run holds the folder now at the path
};

// The player's words for a system error number, e.g. "the disk is full".
[[nodiscard]] std::string plain_reason(int err);

}  // namespace platform
