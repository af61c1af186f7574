#include "app/required_assets.hpp"

#include "game/estilo.hpp"
#include "platform/asset_checks.hpp"

namespace app {

const std::vector<std::string>& required_assets() {
  namespace sonido = pictolex::estilo::sonido;
  static const std::vector<std::string> kAll = {
      "assets/fonts/display.ttf",
      "assets/fonts/body.ttf",
      "assets/ui/destello.png",
      "assets/ui/flecha_atras.png",
      "assets/ui/logo.png",
      "assets/ui/moneda.png",
      "assets/ui/revelar_letra.png",
      sonido::kClic,
      sonido::kInsertarLetra,
      sonido::kRemoverLetra,
      sonido::kPalabraIncorrecta,
      sonido::kPalabraCorrecta,
      sonido::kArpa,
  };
  return kAll;
}

std::string check_required_assets(const platform::Assets& assets) {
  return platform::check_assets(assets, required_assets());
}

}  // namespace app
