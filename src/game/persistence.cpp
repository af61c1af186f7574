#include "game/persistence.hpp"

#include <exception>
#include <system_error>
#include <utility>

namespace pictolex {

namespace {
std::filesystem::path file_in(const std::filesystem::path& dir) {
  return dir / "data.dat";
}
}  // namespace

Persistence::Persistence(Options options)
    : data_dir_(options.data_dir),
      file_(file_in(options.data_dir), options.passphrase, options.kdf_cost) {
  // From here on the pass phrase lives only in the sealed file's guarded memory.
  platform::wipe(options.passphrase);
}

void Persistence::start() {
  data = Datos{};
  is_loaded_ = false;
  std::error_code ignored;
  std::filesystem::create_directories(data_dir_, ignored);
  load_data();
}

void Persistence::save_data() {
  try {
    is_loaded_ = false;
    if (writes_blocked_) return;
    codec_.encode(data, encoded_);
    if (file_.write(encoded_)) saved_.emit();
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
        if (read_into_data() != Lectura::ok) data = Datos{};
        break;
      case Lectura::unreadable:
        recover_from_unreadable();
        break;
    }
  } catch (const std::exception&) {
    data = Datos{};
  }
  // Whatever was on disk, the screens get a complete record.
  is_loaded_ = true;
}

Persistence::Lectura Persistence::read_into_data() {
  auto leido = file_.read();
  if (leido.status == platform::ReadStatus::missing) return Lectura::missing;
  if (leido.status != platform::ReadStatus::ok) return Lectura::unreadable;
  auto datos = DatosCbor::decode(leido.payload);
  if (!datos.datos) return Lectura::unreadable;
  data = std::move(*datos.datos);
  // The stored order's bytes are made now, at start-up, so the first move's save is as quick
  // as every later one.
  codec_.encode(data, encoded_);
  return Lectura::ok;
}

void Persistence::recover_from_unreadable() {
  data = Datos{};
  if (!file_.set_aside()) {
    writes_blocked_ = true;
    return;
  }
  // As a first start: the defaults are stored and read back.
  save_data();
  if (read_into_data() != Lectura::ok) data = Datos{};
}

}  // namespace pictolex
