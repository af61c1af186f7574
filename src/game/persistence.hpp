// The save record for the whole run, kept in the protected file "data.dat".
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/signal.hpp"
#include "game/datos.hpp"
#include "game/datos_cbor.hpp"
#include "game/partida.hpp"
#include "game/save_store.hpp"

namespace pictolex {

class Persistence {
 public:
  // The store is the game's sealed "data.dat" in the app's data directory.
  explicit Persistence(std::unique_ptr<SaveStore> store);

  // The record in memory, in the model's form: read and changed by every screen, stored as
  // its save record at every save point.
  Partida data;

  // Defaults; then the stored record, or the defaults stored and read back when there is
  // none. A file that cannot be read back as a whole record is moved aside and the run goes
  // on exactly as a first start.
  void start();
  // Writes the whole record; clears is_loaded. Never throws and reports nothing.
  void save_data();
  // Reads the stored record over the one in memory, unless it is already loaded.
  void load_data();
  [[nodiscard]] bool is_loaded() const { return is_loaded_; }
  // The save record of the state in memory, as the next save stores it.
  [[nodiscard]] Datos registro() const;
  // Raised after every completed save.
  [[nodiscard]] engine::Sink<> saved() { return engine::Sink<>(saved_); }

 private:
  enum class Lectura { ok, missing, unreadable };
  Lectura read_into_data();
  void recover_from_unreadable();

  std::unique_ptr<SaveStore> store_;
  DatosCbor codec_;
  std::vector<std::uint8_t> encoded_;  // reused between saves
  bool is_loaded_ = false;
  // Set when an unreadable file could not be moved aside: writing over it would destroy it.
  bool writes_blocked_ = false;
  engine::Signal<> saved_;
};

}  // namespace pictolex
