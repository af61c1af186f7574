// Where a sealed save's bytes are kept: files in a folder on the desktop, records in the
// browser's IndexedDB. Bytes only; sealing is the caller's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "game/save_store.hpp"

namespace platform {

using pictolex::Generation;
using pictolex::PrepareResult;
using pictolex::ReadStatus;
using pictolex::StoreError;
using pictolex::WriteResult;

struct FileBytes {
  ReadStatus status = ReadStatus::missing;  // ok, missing, unopenable, or damaged when too big
  std::vector<std::uint8_t> bytes;
  StoreError error;  // for unopenable
};

class StoredBytes {
 public:
  virtual ~StoredBytes() = default;

  // Claims the place for this object's life (in_use when another run holds it).
  [[nodiscard]] virtual PrepareResult prepare() = 0;
  // Replaces the current bytes as one step, the replaced ones becoming the previous
  // generation; when it fails the old bytes are untouched.
  [[nodiscard]] virtual WriteResult replace(std::span<const std::uint8_t> bytes) = 0;
  // The generation's bytes, when there are at most max_size of them.
  [[nodiscard]] virtual FileBytes read(Generation generation, std::size_t max_size) const = 0;
  // Keeps a damaged generation under another name, never replacing anything: that name.
  [[nodiscard]] virtual std::optional<std::filesystem::path> set_aside(Generation generation) = 0;
  // As SaveStore::on_written, for places whose writes finish later.
  virtual void on_written(pictolex::SaveStore::Written /*told*/) {}
};

}  // namespace platform
