// The puzzle catalog's text form (assets/catalog.tsv) and its checks, run once at start-up.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/datos.hpp"

namespace pictolex {

// The catalog's entries in file order, or a message naming the entry and the rule it breaks.
struct CatalogoLeido {
  std::vector<Entrada> entradas;
  std::string error;  // empty when the catalog is whole
  [[nodiscard]] bool ok() const { return error.empty(); }
};

// One puzzle a line, seven TAB-separated fields: id, poolId, solution, copyright1..4.
// Lines starting with '#' are comments; blank lines are skipped. Checks: integer ids, unique;
// pools numbered from 1, ascending without gaps; answers of 3 to 8 letters A to Z; four credit
// lines each beginning with "©" and at most 38 characters.
[[nodiscard]] CatalogoLeido leer_catalogo(std::string_view texto);

}  // namespace pictolex
