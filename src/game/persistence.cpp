#include "game/persistence.hpp"

#include <exception>
#include <utility>

#include "game/partida_datos.hpp"

namespace pictolex {

Persistence::Persistence(std::unique_ptr<SaveStore> store) : store_(std::move(store)) {}

void Persistence::start() {
  data = Partida{};
  is_loaded_ = false;
  store_->prepare();
  load_data();
}

void Persistence::save_data() {
  try {
    is_loaded_ = false;
    if (writes_blocked_) return;
    codec_.encode(a_datos(data), encoded_);
    if (store_->write(encoded_)) saved_.emit();
  } catch (const std::exception&) {
    // Saving never reaches the player; the next save point writes the whole record again.
  }
}

void Persistence::load_data() {
  if (is_loaded_) return;
  try {
    switch (read_into_data()) {
      case Lectura::ok:
        is_loaded_ = true;
        return;
      case Lectura::missing:
        save_data();
        if (read_into_data() != Lectura::ok) data = Partida{};
        break;
      case Lectura::unreadable:
        recover_from_unreadable();
        break;
    }
  } catch (const std::exception&) {
    data = Partida{};
  }
  // Whatever was on disk, the screens get a complete record.
  is_loaded_ = true;
}

Datos Persistence::registro() const {
  return a_datos(data);
}

Persistence::Lectura Persistence::read_into_data() {
  auto leido = store_->read();
  if (leido.status == ReadStatus::missing) return Lectura::missing;
  if (leido.status != ReadStatus::ok) return Lectura::unreadable;
  auto datos = DatosCbor::decode(leido.payload);
  if (!datos.datos) return Lectura::unreadable;
  // The order's bytes from the file serve the next saves as they are, so the first move's
  // save is as quick as every later one without encoding the order again at start-up.
  codec_.conservar_orden(
      datos.datos->photodata,
      std::span<const std::uint8_t>(leido.payload).subspan(datos.orden.first, datos.orden.second));
  data = partida_de(*datos.datos);
  return Lectura::ok;
}

void Persistence::recover_from_unreadable() {
  data = Partida{};
  if (!store_->set_aside()) {
    writes_blocked_ = true;
    return;
  }
  // As a first start: the defaults are stored and read back.
  save_data();
  if (read_into_data() != Lectura::ok) data = Partida{};
}

}  // namespace pictolex
