/*
 * Translates SDL key codes, which follow the keyboard layout and not the key's position, into the
 * game's few actions.
 */
#include "platform/keyboard.hpp"

#include <SDL_keyboard.h>

namespace platform {

std::optional<pictolex::Tecla> tecla_for(SDL_Keycode key) {
  using Tipo = pictolex::Tecla::Tipo;
  // Letter keys report their lower-case character, whatever the layout puts there.
  if (key >= SDLK_a && key <= SDLK_z) {
    // The codes from SDLK_a to SDLK_z are consecutive, as in ASCII: SDLK_c is 2 past SDLK_a, and
    // 'A' + 2 is 'C'.
    return pictolex::Tecla{Tipo::letra, static_cast<char>('A' + (key - SDLK_a))};
  }
  switch (key) {
    case SDLK_BACKSPACE:
      return pictolex::Tecla{Tipo::borrar};
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
    case SDLK_SPACE:
      return pictolex::Tecla{Tipo::aceptar};
    case SDLK_ESCAPE:
    // Android's back button arrives as this key code.
    case SDLK_AC_BACK:
      return pictolex::Tecla{Tipo::atras};
    default:
      return std::nullopt;
  }
}

bool toggles_fullscreen(SDL_Keycode key) {
  return key == SDLK_F11;
}

std::optional<SDL_Keycode> key_named(const std::string& name) {
  const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
  if (key == SDLK_UNKNOWN) return std::nullopt;
  return key;
}

}  // namespace platform
