#include "game/persistence.hpp"

#include <exception>
#include <utility>

#include "model/partida_datos.hpp"

namespace pictolex {

Persistence::Persistence(std::unique_ptr<SaveStore> store) : store_(std::move(store)) {}

Persistence::Inicio Persistence::start() {
  data_ = Partida{};
  is_loaded_ = false;
  apartados_.clear();
  bloqueo_.reset();
  fallo_.reset();
  store_->on_written([this](const WriteResult& escrito) { terminado(escrito); });
  // A folder that cannot be made or locked is not fatal: the reads and saves below then fail
  // with their own reasons, and the run goes on in memory.
  if (store_->prepare().status == PrepareStatus::in_use) return Inicio::en_uso;
  load_data();
  return Inicio::listo;
}

void Persistence::save_data() {
  is_loaded_ = false;
  if (bloqueo_) {
    informar(*bloqueo_);
    return;
  }
  try {
    codec_.encode(a_datos(data_), encoded_);
    const WriteResult escrito = store_->write(encoded_);
    if (!escrito.pending) terminado(escrito);
  } catch (const std::exception& e) {
    informar(
        {"the game ran out of memory", std::string("encoding the record: ") + e.what(), false});
  }
}

void Persistence::load_data() {
  if (is_loaded_) return;
  try {
    cargar();
  } catch (const std::exception& e) {
    // Whatever was on disk may still be the player's game: never start afresh over it.
    data_ = Partida{};
    bloquear({"the saved game could not be read",
              std::string("reading the saved game: ") + e.what(), true});
  }
  // Whatever was on disk, the screens get a complete record.
  is_loaded_ = true;
}

void Persistence::cargar() {
  StoreError error;
  const ReadStatus actual = read_into_data(Generation::current, error);
  if (actual == ReadStatus::ok) {
    origen_ = Origen::guardado;
    return;
  }
  if (actual == ReadStatus::unopenable) {
    bloquear({error.reason, error.detail, true});
    return;
  }
  const ReadStatus anterior = read_into_data(Generation::previous, error);
  if (anterior == ReadStatus::unopenable) {
    data_ = Partida{};
    bloquear({error.reason, error.detail, true});
    return;
  }
  if (actual == ReadStatus::damaged && !apartar(Generation::current)) return;
  if (anterior == ReadStatus::ok) {
    origen_ = Origen::anterior;
    return;
  }
  if (anterior == ReadStatus::damaged && !apartar(Generation::previous)) return;
  // As a first start: the defaults are stored and read back.
  origen_ = Origen::nuevo;
  data_ = Partida{};
  save_data();
  if (read_into_data(Generation::current, error) != ReadStatus::ok) data_ = Partida{};
}

ReadStatus Persistence::read_into_data(Generation generation, StoreError& error) {
  auto leido = store_->read(generation);
  if (leido.status != ReadStatus::ok) {
    error = std::move(leido.error);
    return leido.status;
  }
  auto datos = DatosCbor::decode(leido.payload);
  if (!datos.datos) return ReadStatus::damaged;
  // The order's bytes from the file serve the next saves as they are, so the first move's
  // save is as quick as every later one without encoding the order again at start-up.
  data_ = partida_de(*datos.datos);
  codec_.conservar_orden(datos.datos->photodata, std::move(leido.payload), datos.orden.first,
                         datos.orden.second);
  return ReadStatus::ok;
}

Datos Persistence::registro() const {
  return a_datos(data_);
}

bool Persistence::apartar(Generation generation) {
  if (auto donde = store_->set_aside(generation)) {
    apartados_.push_back(std::move(*donde));
    return true;
  }
  // Saving would replace the damaged file: keep it, and the run goes on in memory.
  data_ = Partida{};
  bloquear({"a damaged saved game could not be moved aside",
            "could not move a damaged save file aside", true});
  return false;
}

void Persistence::bloquear(FalloAlGuardar porque) {
  origen_ = Origen::sin_leer;
  bloqueo_ = std::move(porque);
}

void Persistence::terminado(const WriteResult& escrito) {
  if (escrito) {
    fallo_.reset();
    saved_.emit();
  } else {
    informar({escrito.error->reason, escrito.error->detail, false});
  }
}

void Persistence::informar(FalloAlGuardar fallo) {
  fallo_ = fallo;
  guardado_fallido_.emit(*fallo_);
}

}  // namespace pictolex
