// The one place where the game's progress turns into its save record and back.
#pragma once

#include "model/datos.hpp"
#include "model/partida.hpp"

namespace pictolex {

// The record of this progress, under the stored keys, in the order the moves wrote them.
[[nodiscard]] Datos a_datos(const Partida& partida);

// The progress a record holds; the record must be whole (comprobar_datos). Before the first
// set-up only the keys that outlive it are taken: that set-up writes every other one.
[[nodiscard]] Partida partida_de(const Datos& datos);

}  // namespace pictolex
