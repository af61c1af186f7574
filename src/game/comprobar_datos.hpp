// Every rule a save record must keep: the kinds of its values and, once the first level has
// been set up, the consistency of the level in play that the puzzle screen relies on.
#pragma once

#include <string>

#include "game/datos.hpp"

namespace pictolex {

// Empty when the record is whole; otherwise the first rule it breaks, in words.
[[nodiscard]] std::string comprobar_datos(const Datos& datos);

}  // namespace pictolex
