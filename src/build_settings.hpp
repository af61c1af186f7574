// Deployment settings fixed when the game is configured (see CMakeLists.txt).
#pragma once

#include <string>

#include "game/ajustes.hpp"

namespace build_settings {

// The save file's pass phrase: 12 ASCII letters and digits. Never log or show it.
std::string save_passphrase();

// The splash's period, the store's web host, the advert pacing and the ad service's settings.
pictolex::Ajustes ajustes();

}  // namespace build_settings
