// What the keys do, by the screen on top of the stack: the one rule for the system's back key,
// the accept key and the letter keys. A screen under another never hears a key.
#pragma once

namespace pictolex {

// The screens the stack holds, from the bottom one that is always there.
enum class Pantalla {
  juego,        // the puzzle
  menu,         // the main menu
  panel,        // the level-complete panel
  oferta,       // the reveal-letter offer
  sin_monedas,  // the not-enough-coins panel
  anuncio,      // an interstitial advert over the game
};

enum class AlAtras {
  nada,    // it waits: the panel, an advert
  cierra,  // the dialog closes as its own way out would (not while it waits for a video)
  sale,    // the menu at rest lets the game leave, as a phone's root screen does; not mid-fade
  vuelve,  // the puzzle: the enlarged photo closes, or the back button is pressed; nothing
           // while a solved level is being celebrated
};

enum class AlAceptar {
  nada,
  jugar,      // the menu's play button, when it can be pressed
  continuar,  // the panel's continue button, when it can be pressed
};

struct Teclas {
  AlAtras atras;
  AlAceptar aceptar;
  bool letras;  // the letter and delete keys
};

constexpr Teclas teclas_de(Pantalla cima) {
  switch (cima) {
    case Pantalla::juego:
      return {AlAtras::vuelve, AlAceptar::nada, true};
    case Pantalla::menu:
      return {AlAtras::sale, AlAceptar::jugar, false};
    case Pantalla::panel:
      return {AlAtras::nada, AlAceptar::continuar, false};
    case Pantalla::oferta:
    case Pantalla::sin_monedas:
      return {AlAtras::cierra, AlAceptar::nada, false};
    case Pantalla::anuncio:
      return {AlAtras::nada, AlAceptar::nada, false};
  }
  return {AlAtras::nada, AlAceptar::nada, false};
}

}  // namespace pictolex
