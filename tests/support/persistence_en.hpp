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

}  // namespace test_support
