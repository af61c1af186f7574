// Every rule a save record must keep, whatever "primera_vez" says: the kinds of its values,
// the coins within their bound, and every value the game indexes with or appends to: before
// the first set-up the keys it builds on hold their defaults; after it, the level in play is
// consistent the way the puzzle screen relies on.
#pragma once

#include <string>

#include "model/datos.hpp"

namespace pictolex {

// Empty when the record is whole; otherwise the first rule it breaks, in words.
[[nodiscard]] std::string comprobar_datos(const Datos& datos);

}  // namespace pictolex
