// A file that holds one payload sealed with a pass phrase, replaced atomically on every write.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/save_store.hpp"
#include "platform/save_files.hpp"

namespace platform {

// Cost of turning the pass phrase into a key. The file's header records the cost it was made
// with, so a file written at one cost reads back under any other.
struct KdfCost {
  unsigned long long opslimit = 0;
  std::size_t memlimit = 0;
  // The game's: the smallest Argon2id cost. The pass phrase is a build secret, not a person's
  // password, so memory-hard stretching protects nothing and only delays every start.
  static KdfCost game();
  // What files were written with before (libsodium's interactive level); still read.
  static KdfCost interactive();
  static KdfCost minimum();  // the smallest cost libsodium accepts
  friend bool operator==(const KdfCost&, const KdfCost&) = default;
};

using pictolex::ReadResult;

// Layout: "PXSAVE", version, opslimit and memlimit (64-bit little-endian), 16-byte salt,
// 24-byte nonce, then the XChaCha20-Poly1305 ciphertext of the payload with the whole header
// as associated data. Version 1 seals the payload as it is, version 2 (for payloads of half a
// megabyte or more) seals it deflated; both are read. The key is derived (Argon2id) once for the
// run and kept with its salt; every write draws a fresh nonce and reuses it.
class SealedFile final : public pictolex::SaveStore {
 public:
  static constexpr std::size_t kHeaderSize = 6 + 1 + 8 + 8 + 16 + 24;
  // The largest file, and the largest payload, a read accepts: a save is a few hundred
  // kilobytes, and nothing absurdly larger is allocated for. A write refuses what a read would.
  static constexpr std::size_t kMaxSize = 64 << 20;

  SealedFile(std::filesystem::path path, std::string_view passphrase, KdfCost cost);
  // The same seal over other storage (the browser's); `name` names it in messages.
  SealedFile(std::unique_ptr<StoredBytes> bytes, std::filesystem::path name,
             std::string_view passphrase, KdfCost cost);
  ~SealedFile() override;
  SealedFile(const SealedFile&) = delete;
  SealedFile& operator=(const SealedFile&) = delete;

  // Seals the payload and puts it in place through SaveFiles::replace: a crash at any point
  // leaves either the old file or the new one, and the old one stays as "<path>.prev". A
  // payload or sealed file over kMaxSize is refused, the old file left as it is.
  [[nodiscard]] pictolex::WriteResult write(std::span<const std::uint8_t> payload) override;

  [[nodiscard]] ReadResult read(
      pictolex::Generation generation = pictolex::Generation::current) override;

  // Makes the folder the file goes in and locks it for this object's life.
  [[nodiscard]] pictolex::PrepareResult prepare() override;

  // Moves the generation aside as "<name>.unreadable" (or ".unreadable.1", ".2", ... when
  // taken), never deleting or replacing anything. The new path, or none.
  [[nodiscard]] std::optional<std::filesystem::path> set_aside(
      pictolex::Generation generation = pictolex::Generation::current) override;
  void on_written(Written told) override;

  [[nodiscard]] const std::filesystem::path& path() const { return path_; }
  // How many times this object has run the key derivation (it should be once per run).
  [[nodiscard]] int key_derivations() const { return derivations_; }

 private:
  class Secret;
  struct Deflated;
  bool derive(std::span<const std::uint8_t> salt, KdfCost cost);

  std::filesystem::path path_;
  std::unique_ptr<StoredBytes> files_;
  KdfCost cost_;
  bool ready_ = false;
  std::unique_ptr<Secret> passphrase_;
  std::unique_ptr<Secret> key_;
  std::vector<std::uint8_t> salt_;  // of the key in key_, when there is one
  KdfCost key_cost_;
  int derivations_ = 0;
  std::vector<std::uint8_t> sealed_;  // reused between writes
  std::unique_ptr<Deflated> deflated_;
  std::vector<std::uint8_t> packed_;  // a deflated payload, reused between writes
};

// Overwrites a secret's characters before the string lets go of them.
void wipe(std::string& secret);

}  // namespace platform
