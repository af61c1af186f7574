// The keys of a keyboard that mean something to the game, by SDL key code, and SDL's names
// for keys (for scripts). Include only from src/app/ and src/platform/.
#pragma once

#include <SDL_keycode.h>

#include <optional>
#include <string>

#include "game/tecla.hpp"

namespace platform {

// The game's reading of a key pressed without Ctrl, Alt or a system modifier; nullopt for
// a key the game ignores.
[[nodiscard]] std::optional<pictolex::Tecla> tecla_for(SDL_Keycode key);
// The window's own keys, handled before the game sees them.
[[nodiscard]] bool toggles_fullscreen(SDL_Keycode key);
// SDL's key named `name` ("A", "Backspace", "Return", "F11"...), or nullopt for no such key.
[[nodiscard]] std::optional<SDL_Keycode> key_named(const std::string& name);

}  // namespace platform
