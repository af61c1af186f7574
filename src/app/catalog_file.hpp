// Reading the shipped catalog at start-up, for both programs.
#pragma once

#include "model/catalogo.hpp"
#include "platform/assets.hpp"

namespace app {

inline constexpr const char* kCatalogPath = "assets/catalog.tsv";

// The catalog's entries, or a message saying what is wrong with the file.
[[nodiscard]] pictolex::CatalogoLeido read_catalog(const platform::Assets& assets);

}  // namespace app
