// A Persistence on the game's sealed file in a test's data directory, at the cheapest key cost.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "game/persistence.hpp"
#include "platform/sealed_file.hpp"

namespace test_support {

[[nodiscard]] inline pictolex::Persistence persistence_en(const std::filesystem::path& dir,
                                                          const std::string& pass) {
  return pictolex::Persistence(
      std::make_unique<platform::SealedFile>(dir / "data.dat", pass, platform::KdfCost::minimum()));
}

// The record in the directory's "data.dat" as it is on disk, read without claiming the
// directory (so a run of the game may be holding it); the defaults when there is none.
[[nodiscard]] inline pictolex::Datos guardado_en(const std::filesystem::path& dir,
                                                 const std::string& pass) {
  platform::SealedFile file(dir / "data.dat", pass, platform::KdfCost::minimum());
  const auto leido = file.read();
  auto datos = pictolex::DatosCbor::decode(leido.payload);
  return datos.datos ? std::move(*datos.datos) : pictolex::Datos{};
}

}  // namespace test_support
