// The save record for the whole run, kept in the protected file "data.dat".
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/signal.hpp"
#include "game/datos.hpp"
#include "game/datos_cbor.hpp"
#include "platform/sealed_file.hpp"

namespace pictolex {

class Persistence {
 public:
  struct Options {
    std::filesystem::path data_dir;
    std::string passphrase;  // build_settings::save_passphrase() in the game
    platform::KdfCost kdf_cost = platform::KdfCost::interactive();
  };

  explicit Persistence(Options options);

  Datos data;  // the record, read and written by every screen

  // Defaults; then the stored record, or the defaults stored and read back when there is
  // none. A file that cannot be read back as a whole record is moved aside and the run goes
  // on exactly as a first start.
  void start();
  // Writes the whole record; clears is_loaded. Never throws and reports nothing.
  void save_data();
  // Reads the stored record over the one in memory, unless it is already loaded.
  void load_data();
  [[nodiscard]] bool is_loaded() const { return is_loaded_; }
  // Raised after every completed save.
  [[nodiscard]] engine::Sink<> saved() { return engine::Sink<>(saved_); }

  [[nodiscard]] std::filesystem::path file_path() const { return file_.path(); }

 private:
  enum class Lectura { ok, missing, unreadable };
  Lectura read_into_data();
  void recover_from_unreadable();

  std::filesystem::path data_dir_;
  platform::SealedFile file_;
  DatosCbor codec_;
  std::vector<std::uint8_t> encoded_;  // reused between saves
  bool is_loaded_ = false;
  // Set when an unreadable file could not be moved aside: writing over it would destroy it.
  bool writes_blocked_ = false;
  engine::Signal<> saved_;
};

}  // namespace pictolex
