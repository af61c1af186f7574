// The deployment settings the game runs with, fixed when the game is built.
#pragma once

#include <string>

#include "game/ad_service.hpp"

namespace pictolex {

struct Ajustes {
  double periodo_logo = 1.5;                       // seconds the splash stays up
  std::string tienda = "https://play.google.com";  // the app store's web host
  double periodo_intersticial = 120;               // the shortest time between interstitials
  AdSettings anuncios;
};

// The maker's page in the store, under the store's web host.
inline constexpr const char* kPaginaDesarrollador = "/store/apps/developer?id=Tolvane&hl=en-US";

}  // namespace pictolex
