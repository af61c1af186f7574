#include "app/catalog_file.hpp"

#include "platform/resource_file.hpp"

namespace app {

namespace {
// The shipped catalog is about 200 KB; a file far past that is no catalog.
constexpr std::size_t kMaxCatalogSize = 16u << 20;
}  // namespace

pictolex::CatalogoLeido read_catalog(const platform::Assets& assets) {
  const std::string full = assets.full_path(kCatalogPath);
  const platform::ResourceBytes file = platform::read_resource(full, kMaxCatalogSize);
  if (!file.ok()) {
    pictolex::CatalogoLeido missing;
    missing.error = "cannot read the catalog " + full + ": it " + file.error +
                    " (the game's resources are looked for in " + assets.root_folder() + ")";
    return missing;
  }
  auto leido = pictolex::leer_catalogo(file.bytes);
  if (!leido.ok()) leido.error = full + ": " + leido.error;
  return leido;
}

}  // namespace app
