// Sample records for the tests of the save record: a small level order and a level in play
// that keeps every invariant (one box placed, one revealed).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/datos.hpp"

namespace pictolex::muestra {

inline Entrada entrada(std::int64_t id, std::int64_t pool, std::string solution) {
  Entrada e{id, pool, std::move(solution), {}};
  for (std::size_t n = 0; n < 4; ++n) {
    e.copyright[n] = "\xC2\xA9 Autor " + std::to_string(id) + " foto " + std::to_string(n + 1);
  }
  return e;
}

inline Photodata orden() {
  return Photodata({entrada(12, 1, "CAT"), entrada(40, 2, "HOUSE"), entrada(41, 2, "TREE")});
}

// Level 2, "HOUSE": box 0 holds the "H" of letter button 2, box 1 the revealed "O" (whose
// hidden button is 3), boxes 2 to 4 are empty.
inline Datos en_juego() {
  Datos d;
  d.primera_vez = false;
  d.mostrar_intersticial = true;
  d.photodata = orden();
  d.nivel = 2;
  d.monedas = 344;
  d.ruta_fotos = {ruta_foto(40, 3), ruta_foto(40, 1), ruta_foto(40, 4), ruta_foto(40, 2)};
  d.indices_revelar = {4, 0, 2, 3};
  d.posibles_letras = {"S", "X", "H", "O", "B", "E", "U", "K", "Q", "Z", "E", "M"};
  d.letras_insertadas_en_casillas = {{0, "H", false, 2}, {1, "O", true, std::nullopt}};
  d.letras_removidas_de_letras = {2, 3};
  return d;
}

}  // namespace pictolex::muestra
