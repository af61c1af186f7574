/*
 * Copies a Partida into a Datos record and rebuilds one from it. Boxes and hidden buttons travel
 * as lists in the order the moves made them, so a round trip keeps that order as well as the
 * board. Before the first set-up, both directions stop after the fields that exist without a
 * board.
 */
#include "model/partida_datos.hpp"

#include <algorithm>

namespace pictolex {

Datos a_datos(const Partida& p) {
  Datos d;
  d.mostrar_intersticial = p.mostrar_intersticial;
  d.primera_vez = p.primera_vez_;
  d.photodata = p.photodata_;
  d.nivel = p.nivel_;
  d.monedas = p.monedas_;
  if (p.primera_vez_) return d;
  d.ruta_fotos = p.ruta_fotos_;
  d.indices_revelar = p.indices_revelar_;
  // Follows the write order, not the board: box 2 filled before box 0 is stored as 2, 0. Free
  // boxes are not in this list and so are not stored.
  for (const std::size_t posicion : p.orden_casillas_) {
    const Hueco& h = p.casillas_[posicion];
    EntradaCasilla e{static_cast<std::int64_t>(posicion), h.l, h.estado == Hueco::Estado::revelada,
                     std::nullopt};
    if (h.indice_letra) e.indice_letra = static_cast<std::int64_t>(*h.indice_letra);
    d.letras_insertadas_en_casillas.push_back(std::move(e));
  }
  d.posibles_letras.assign(p.letras_.begin(), p.letras_.end());
  for (const std::size_t i : p.letras_ocultas_) {
    d.letras_removidas_de_letras.push_back(static_cast<std::int64_t>(i));
  }
  return d;
}

Partida partida_de(const Datos& d) {
  Partida p;
  p.mostrar_intersticial = d.mostrar_intersticial;
  p.primera_vez_ = d.primera_vez;
  p.photodata_ = d.photodata;
  p.nivel_ = d.nivel;
  p.monedas_ = d.monedas;
  if (d.primera_vez) return p;
  p.ruta_fotos_ = d.ruta_fotos;
  p.indices_revelar_ = d.indices_revelar;
  // Needs photodata_ and nivel_ restored first, since solucion() reads both to give the number of
  // boxes.
  p.casillas_.assign(p.solucion().size(), Hueco{});
  for (const EntradaCasilla& e : d.letras_insertadas_en_casillas) {
    const auto posicion = static_cast<std::size_t>(e.indice);
    Hueco h{e.tiene_letra_revelada ? Hueco::Estado::revelada : Hueco::Estado::puesta, e.l,
            std::nullopt};
    // A placed entry must carry its button index, which tocar_casilla later uses to show that
    // button again.
    if (!e.tiene_letra_revelada) h.indice_letra = static_cast<std::size_t>(*e.indice_letra);
    p.poner(posicion, std::move(h));
  }
  std::copy_n(d.posibles_letras.begin(), p.letras_.size(), p.letras_.begin());
  for (const std::int64_t i : d.letras_removidas_de_letras) {
    // Restored from its own list because a revealed box does not say which button was hidden for
    // it.
    p.letras_ocultas_.push_back(static_cast<std::size_t>(i));
  }
  return p;
}

}  // namespace pictolex
