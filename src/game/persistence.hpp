// The save record for the whole run, kept in the protected file "data.dat".
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/signal.hpp"
#include "game/datos.hpp"
#include "game/datos_cbor.hpp"
#include "game/partida.hpp"
#include "game/save_store.hpp"

namespace pictolex {

// Why the record is not reaching the disk: `motivo` in plain words for the screen ("the disk
// is full"), `detalle` with the file and the system's words for the log. `sin_leer` when the
// cause is a stored game that could not be read and is left as it is.
struct FalloAlGuardar {
  std::string motivo;
  std::string detalle;
  bool sin_leer = false;
  friend bool operator==(const FalloAlGuardar&, const FalloAlGuardar&) = default;
};

class Persistence {
 public:
  // The store is the game's sealed "data.dat" in the app's data directory.
  explicit Persistence(std::unique_ptr<SaveStore> store);

  // The record in memory, in the model's form: read and changed by every screen, stored as
  // its save record at every save point.
  Partida data;

  enum class Inicio {
    listo,
    en_uso,  // another run of the game holds the data directory: nothing was read or written
  };
  // Where the start-up record came from.
  enum class Origen {
    guardado,  // the stored record
    anterior,  // the generation before it, the stored one being missing or damaged
    nuevo,     // the defaults, as on a first start
    sin_leer,  // the defaults: the stored file could not be read and is left untouched
  };

  // Defaults; then the stored record, else the one before it, else the defaults stored and
  // read back. A file read whole that is not a valid record is moved aside; a file that
  // cannot be read at all, or whose reading fails in any other way, is left in place, and then
  // nothing is saved over it this run.
  Inicio start();
  // Writes the whole record; clears is_loaded. Never throws: a failure is raised as
  // guardado_fallido, the record stays in memory and the next save point tries again. With a
  // store that finishes its writes later, saved or guardado_fallido is raised when it does.
  void save_data();
  // Reads the stored record over the one in memory, unless it is already loaded.
  void load_data();
  [[nodiscard]] bool is_loaded() const { return is_loaded_; }
  // The save record of the state in memory, as the next save stores it.
  [[nodiscard]] Datos registro() const;
  [[nodiscard]] Origen origen() const { return origen_; }
  // The files the start-up moved aside as damaged.
  [[nodiscard]] const std::vector<std::filesystem::path>& apartados() const { return apartados_; }
  // The last save's failure, until a save succeeds.
  [[nodiscard]] const std::optional<FalloAlGuardar>& fallo() const { return fallo_; }

  // Raised after every completed save.
  [[nodiscard]] engine::Sink<> saved() { return engine::Sink<>(saved_); }
  // Raised at every save point whose record did not reach the disk.
  [[nodiscard]] engine::Sink<const FalloAlGuardar&> guardado_fallido() {
    return engine::Sink<const FalloAlGuardar&>(guardado_fallido_);
  }

 private:
  ReadStatus read_into_data(Generation generation, StoreError& error);
  void cargar();
  bool apartar(Generation generation);
  void bloquear(FalloAlGuardar porque);
  void informar(FalloAlGuardar fallo);
  void terminado(const WriteResult& escrito);

  std::unique_ptr<SaveStore> store_;
  DatosCbor codec_;
  std::vector<std::uint8_t> encoded_;  // reused between saves
  bool is_loaded_ = false;
  Origen origen_ = Origen::nuevo;
  std::vector<std::filesystem::path> apartados_;
  // Set when writing would destroy a stored file that could not be read or moved aside.
  std::optional<FalloAlGuardar> bloqueo_;
  std::optional<FalloAlGuardar> fallo_;
  engine::Signal<> saved_;
  engine::Signal<const FalloAlGuardar&> guardado_fallido_;
};

}  // namespace pictolex
