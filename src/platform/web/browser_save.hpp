// The sealed save's bytes in the browser's IndexedDB, written straight from memory: one record
// a save in one transaction, the record before it kept as the previous generation, "saved"
// told when the transaction has committed. One tab at a time holds it. Web build only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "platform/stored_bytes.hpp"

namespace platform::web {

// Claims the game for this tab (a tab that has it is asked to hand it over once the player
// says so) and reads what is stored; `ready` runs once that is done, whether or not it could
// be read. `earlier_folder` is where earlier builds kept their save, carried over once.
void open_browser_save(const std::filesystem::path& earlier_folder, std::function<void()> ready);

// Runs `flush` when the page is hidden or closed, while it can still save.
void on_page_hidden(std::function<void()> flush);

class BrowserSave final : public StoredBytes {
 public:
  BrowserSave();
  ~BrowserSave() override;
  BrowserSave(const BrowserSave&) = delete;
  BrowserSave& operator=(const BrowserSave&) = delete;

  [[nodiscard]] pictolex::PrepareResult prepare() override;
  [[nodiscard]] pictolex::WriteResult replace(std::span<const std::uint8_t> bytes) override;
  [[nodiscard]] FileBytes read(pictolex::Generation generation,
                               std::size_t max_size) const override;
  [[nodiscard]] std::optional<std::filesystem::path> set_aside(
      pictolex::Generation generation) override;
  void on_written(pictolex::SaveStore::Written told) override;

  // Called from the page when a write's transaction has ended: 0, or why it failed.
  void written(int code) const;

 private:
  pictolex::SaveStore::Written told_;
};

// The player's words for why a write failed.
[[nodiscard]] pictolex::StoreError browser_save_error(int code);

}  // namespace platform::web
