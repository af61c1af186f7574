// Deployment settings fixed when the game is configured (see CMakeLists.txt).
#pragma once

#include <string>

namespace build_settings {

// The save file's pass phrase: 12 ASCII letters and digits. Never log or show it.
std::string save_passphrase();

}  // namespace build_settings
