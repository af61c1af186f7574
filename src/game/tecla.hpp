// A key of a keyboard as the game reads it; the platform turns its own keys into these.
#pragma once

namespace pictolex {

struct Tecla {
  enum class Tipo {
    letra,    // a letter, A to Z: a press of the first shown letter button carrying it
    borrar,   // takes back the last placed letter
    aceptar,  // continue on the level-complete panel, play on the main menu
    atras,    // the system's back key
  };
  Tipo tipo;
  char letra = 0;  // 'A' to 'Z' for Tipo::letra
};

}  // namespace pictolex
