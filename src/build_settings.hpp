// Deployment settings fixed when the game is configured (see CMakeLists.txt).
#pragma once

#include <string>

#include "game/ajustes.hpp"
#include "platform/ad_simulator.hpp"

namespace build_settings {

// The save file's pass phrase: 12 ASCII letters and digits. Never log or show it.
std::string save_passphrase();

// The splash's period, the store's web host, the advert pacing and the ad service's settings.
pictolex::Ajustes ajustes();

// How the ad simulator behaves where it stands in for an ad network (its seed is left to the
// program).
platform::AdSimulatorOptions ad_simulator();

// The game's version, as "0.1.0".
std::string version();

}  // namespace build_settings
