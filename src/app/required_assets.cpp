/*
 * Builds one list of resource names from the interface's own lists and hands it to the platform's
 * checker, whose message goes back unchanged.
 */
#include "app/required_assets.hpp"

#include "game/estilo.hpp"
#include "platform/asset_checks.hpp"

namespace app {

const std::vector<std::string>& required_assets() {
  namespace estilo = pictolex::estilo;
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<std::string> kAll = [] {
    std::vector<std::string> all;
    for (const char* name : estilo::fuente::kTodas) all.push_back(platform::font_resource(name));
    all.insert(all.end(), estilo::imagen::kTodas.begin(), estilo::imagen::kTodas.end());
    all.insert(all.end(), estilo::sonido::kTodos.begin(), estilo::sonido::kTodos.end());
    return all;
  }();
  return kAll;
}

std::string check_required_assets(const platform::Assets& assets) {
  return platform::check_assets(assets, required_assets());
}

}  // namespace app
