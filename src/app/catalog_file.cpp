#include "app/catalog_file.hpp"

namespace app {

pictolex::CatalogoLeido read_catalog(const platform::Assets& assets) {
  const auto text = assets.read(kCatalogPath);
  if (!text) {
    pictolex::CatalogoLeido missing;
    missing.error =
        std::string("cannot read the catalog ") + kCatalogPath + " under \"" + assets.root() + "\"";
    return missing;
  }
  return pictolex::leer_catalogo(*text);
}

}  // namespace app
