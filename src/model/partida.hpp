// The player's progress and the level in play, as plain values: the moves of play, the
// letter reveal and the change of level, each returning what happened. It knows nothing of
// widgets, sounds or the platform; the puzzle screen shows it and the save record stores it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/datos.hpp"
#include "model/reglas.hpp"

namespace pictolex {

class Global;
class Random;

// What an answer box holds.
struct Hueco {
  enum class Estado { libre, puesta, revelada };
  Estado estado = Estado::libre;
  std::string l;                            // "" while free
  std::optional<std::size_t> indice_letra;  // the letter button it came from, while placed
  friend bool operator==(const Hueco&, const Hueco&) = default;
};

// The entered word after a move.
enum class Palabra { incompleta, incorrecta, correcta };

// What pressing a letter or a box did.
struct Jugada {
  enum class Tipo { nada, letra_puesta, letra_devuelta };
  Tipo tipo = Tipo::nada;
  std::size_t casilla = 0;  // the box filled or emptied
  std::size_t letra = 0;    // the letter button hidden or shown again
  Palabra palabra = Palabra::incompleta;
  friend bool operator==(const Jugada&, const Jugada&) = default;
};

// What revealing a letter did.
struct Revelado {
  std::size_t casilla = 0;                     // the box that now shows the revealed letter
  std::optional<std::size_t> letra_devuelta;   // a wrong letter's button, shown again
  std::optional<std::size_t> letra_tomada;     // the button hidden for the revealed letter
  std::optional<std::size_t> casilla_vaciada;  // or the box emptied to give that letter up
  bool resuelta = false;                       // the reveal completed the right word
  friend bool operator==(const Revelado&, const Revelado&) = default;
};

class Partida {
 public:
  using Letras = std::array<std::string, reglas::kLetras>;

  // Set when an interstitial advert is due at the next level completion.
  bool mostrar_intersticial = false;

  // The first set-up: draws the level order and prepares level 1.
  void inicializar(Global& global);

  // The moves. A press that the screen would not allow (a hidden button, a box without a
  // placed letter, every box full) does nothing.
  Jugada tocar_letra(std::size_t indice);
  Jugada tocar_casilla(std::size_t posicion);

  // Reveals the next letter of the reveal order; nothing once every letter is revealed.
  std::optional<Revelado> revelar_letra();

  // The record's move to the next level, or to level 1 of a new order after the last one,
  // with the reward. Returns the solved answer.
  std::string pasar_de_nivel(Global& global);

  // Buying a letter: pays its price and reveals the next letter together. Nothing, and
  // nothing paid, without enough coins or with every letter already revealed.
  std::optional<Revelado> comprar_letra();
  [[nodiscard]] bool alcanza_para_letra() const { return monedas_ >= reglas::kPrecioLetra; }

  [[nodiscard]] bool primera_vez() const { return primera_vez_; }
  [[nodiscard]] const Photodata& photodata() const { return photodata_; }
  [[nodiscard]] std::int64_t nivel() const { return nivel_; }
  [[nodiscard]] std::int64_t monedas() const { return monedas_; }
  // The current level's entry in the level order, and its answer ("" before the first set-up).
  [[nodiscard]] const Entrada* entrada() const;
  [[nodiscard]] std::string solucion() const;
  [[nodiscard]] const std::vector<std::string>& ruta_fotos() const { return ruta_fotos_; }
  [[nodiscard]] const std::vector<std::int64_t>& indices_revelar() const {
    return indices_revelar_;
  }
  [[nodiscard]] const std::vector<Hueco>& casillas() const { return casillas_; }
  [[nodiscard]] const Letras& letras() const { return letras_; }
  [[nodiscard]] bool letra_oculta(std::size_t indice) const;
  [[nodiscard]] std::string palabra_ingresada() const;
  [[nodiscard]] bool palabra_ingresada_completamente() const;

  // The twelve letters of a level with this answer: its letters, then distinct random decoys.
  [[nodiscard]] static std::vector<std::string> obtener_posibles_letras(const std::string& solucion,
                                                                        Random& rng);

  friend bool operator==(const Partida&, const Partida&) = default;

 private:
  friend Datos a_datos(const Partida& partida);
  friend Partida partida_de(const Datos& datos);

  void preparar_nivel(Global& global);
  void poner(std::size_t posicion, Hueco hueco);
  void soltar_entrada(std::size_t posicion);
  void ocultar_letra(std::size_t indice);
  void mostrar_letra(std::size_t indice);
  // Takes one letter l out of play for a letter just revealed: a shown button carrying it,
  // or else the first unrevealed box holding it.
  void remover_letra(const std::string& l, Revelado& r);
  [[nodiscard]] Palabra palabra() const;

  bool primera_vez_ = true;
  Photodata photodata_;
  std::int64_t nivel_ = 1;
  std::int64_t monedas_ = reglas::kMonedasIniciales;
  std::vector<std::string> ruta_fotos_;
  std::vector<std::int64_t> indices_revelar_;
  std::vector<Hueco> casillas_;
  Letras letras_;
  // The record keeps the order in which box entries were written and buttons hidden; a
  // restore replays them in that order, so the model keeps it too.
  std::vector<std::size_t> orden_casillas_;
  std::vector<std::size_t> letras_ocultas_;
};

}  // namespace pictolex
