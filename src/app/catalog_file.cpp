#include "app/catalog_file.hpp"

namespace app {

pictolex::CatalogoLeido read_catalog(const platform::Assets& assets) {
  const std::string full = assets.full_path(kCatalogPath);
  const auto text = assets.read(kCatalogPath);
  if (!text) {
    pictolex::CatalogoLeido missing;
    missing.error = "cannot read the catalog " + full +
                    " (the game's resources are looked for in \"" + assets.root() + "\")";
    return missing;
  }
  auto leido = pictolex::leer_catalogo(*text);
  if (!leido.ok()) leido.error = full + ": " + leido.error;
  return leido;
}

}  // namespace app
