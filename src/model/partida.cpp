/*
 * Runs the level in play: it deals the letters, moves them between buttons and answer boxes,
 * reveals letters and advances the level. Box contents live in casillas_, while orden_casillas_
 * and letras_ocultas_ record which boxes are filled and which buttons are hidden, in the order
 * that happened; a move has to update these together. inicializar comes first, since the answer is
 * read through entrada(), which finds nothing while photodata_ is empty. After that,
 * preparar_nivel rebuilds the board whenever the level changes, and palabra() judges the entered
 * word after a move.
 */
#include "model/partida.hpp"

#include <algorithm>
#include <utility>

#include "model/global.hpp"
#include "model/random.hpp"

namespace pictolex {

namespace {

template <typename T>
void borrar_primero(std::vector<T>& lista, const T& valor) {
  // Removes one match at most, and a value that is not in the list leaves it as it was.
  const auto it = std::find(lista.begin(), lista.end(), valor);
  if (it != lista.end()) lista.erase(it);
}

}  // namespace

// ---- The set-up and the change of level ----------------------------------------------------

void Partida::inicializar(Global& global) {
  // The order has to be in place before preparar_nivel, which reads the answer and the photos from
  // it.
  photodata_ = global.nuevo_orden();
  ruta_fotos_.clear();
  preparar_nivel(global);
  primera_vez_ = false;
}

// Needs nivel_ to name an entry of photodata_, since *entrada() is dereferenced. The draws run in
// a fixed sequence (reveal order, photos, decoys, buttons); changing it would deal another game
// from the same seed.
void Partida::preparar_nivel(Global& global) {
  const std::string sol = solucion();
  indices_revelar_.clear();
  for (std::size_t p = 0; p < sol.size(); ++p) {
    indices_revelar_.push_back(static_cast<std::int64_t>(p));
  }
  global.rng.shuffle(indices_revelar_);
  const auto fotos = global.lista_de_fotos(*entrada());
  // Appends, so callers empty ruta_fotos_ first; otherwise the last level's photos would stay in
  // front.
  ruta_fotos_.insert(ruta_fotos_.end(), fotos.begin(), fotos.end());
  auto posibles = obtener_posibles_letras(sol, global.rng);
  global.rng.shuffle(posibles);
  // Fits letras_ exactly as long as the answer has at most kLetras letters: 5 letters bring 7
  // decoys, 12 in all.
  std::move(posibles.begin(), posibles.end(), letras_.begin());
  casillas_.assign(sol.size(), Hueco{});
  orden_casillas_.clear();
  letras_ocultas_.clear();
}

std::vector<std::string> Partida::obtener_posibles_letras(const std::string& solucion,
                                                          Random& rng) {
  std::vector<std::string> letras;
  for (const char c : solucion) letras.emplace_back(1, c);
  std::vector<std::string> abecedario;
  for (char c = 'A'; c <= 'Z'; ++c) abecedario.emplace_back(1, c);
  // std::min keeps the unsigned subtraction from wrapping when an answer is longer than kLetras;
  // it then gets no decoys.
  const std::size_t senuelos =
      reglas::kLetras - std::min<std::size_t>(solucion.size(), reglas::kLetras);
  for (std::size_t i = 0; i < senuelos; ++i) {
    const std::size_t k = rng.below(abecedario.size());
    letras.push_back(abecedario[k]);
    // Erasing the drawn letter keeps decoys distinct from one another, but the alphabet starts
    // whole, so a decoy can still match a letter of the answer.
    abecedario.erase(abecedario.begin() + static_cast<std::ptrdiff_t>(k));
  }
  return letras;
}

std::string Partida::pasar_de_nivel(Global& global) {
  // Read before nivel_ or photodata_ changes, as solucion() would then give the new level's
  // answer.
  std::string resuelta = solucion();
  if (nivel_ != static_cast<std::int64_t>(photodata_.size())) {
    ++nivel_;
  } else {
    nivel_ = 1;
    photodata_ = global.nuevo_orden();
  }
  // The payout stops at kMonedasMaximas: a purse 2 short of it gains 2, not 4.
  monedas_ = reglas::con_pago(monedas_, reglas::kRecompensa);
  ruta_fotos_.clear();
  preparar_nivel(global);
  return resuelta;
}

std::optional<Revelado> Partida::comprar_letra() {
  // Both conditions are checked before paying, so the reveal below cannot come back empty after
  // the coins are gone.
  if (!alcanza_para_letra() || indices_revelar_.empty()) return std::nullopt;
  monedas_ -= reglas::kPrecioLetra;
  return revelar_letra();
}

// ---- Moves ---------------------------------------------------------------------------------

Jugada Partida::tocar_letra(std::size_t indice) {
  if (indice >= letras_.size() || letra_oculta(indice)) return {};
  // Takes the leftmost free box, so a gap left by tocar_casilla is filled before the boxes after
  // it.
  const auto libre = std::find_if(casillas_.begin(), casillas_.end(),
                                  [](const Hueco& h) { return h.estado == Hueco::Estado::libre; });
  if (libre == casillas_.end()) return {};
  const auto posicion = static_cast<std::size_t>(libre - casillas_.begin());
  poner(posicion, {Hueco::Estado::puesta, letras_[indice], indice});
  ocultar_letra(indice);
  return {Jugada::Tipo::letra_puesta, posicion, indice, palabra()};
}

Jugada Partida::tocar_casilla(std::size_t posicion) {
  // The state test also guards the dereference below: a revealed box has no button index, and its
  // letter cannot be taken back.
  if (posicion >= casillas_.size() || casillas_[posicion].estado != Hueco::Estado::puesta) {
    return {};
  }
  const std::size_t indice = *casillas_[posicion].indice_letra;
  casillas_[posicion] = Hueco{};
  soltar_entrada(posicion);
  mostrar_letra(indice);
  return {Jugada::Tipo::letra_devuelta, posicion, indice, palabra()};
}

std::optional<Revelado> Partida::revelar_letra() {
  if (indices_revelar_.empty()) return std::nullopt;
  Revelado r;
  const auto p = static_cast<std::size_t>(indices_revelar_.front());
  indices_revelar_.erase(indices_revelar_.begin());
  const std::string l = solucion().substr(p, 1);
  r.casilla = p;
  const Hueco antes = casillas_[p];
  const Hueco revelada{Hueco::Estado::revelada, l, std::nullopt};

  if (antes.estado == Hueco::Estado::puesta && antes.l == l) {
    // The player had it right: that button now stands for the revealed letter; the word is
    // as it was, so it is not checked again.
    soltar_entrada(p);
    // poner appends p, so its older entry had to go first to keep each box listed once. The button
    // stays in letras_ocultas_, but the box no longer names it.
    poner(p, revelada);
    return r;
  }
  if (antes.estado == Hueco::Estado::puesta) {
    // A wrong letter goes back to its button before one is taken for the revealed letter.
    mostrar_letra(*antes.indice_letra);
    r.letra_devuelta = antes.indice_letra;
    soltar_entrada(p);
  }
  // Written before remover_letra, so that its search for a placed box holding l skips this one.
  poner(p, revelada);
  remover_letra(l, r);
  // Worked out last, because a box emptied by remover_letra leaves the word incomplete.
  r.resuelta = palabra() == Palabra::correcta;
  return r;
}

// Example: the answer is SOL, the single S button sits in box 2 and box 0 is revealed. No shown
// button carries S, so box 2 is emptied and reported in casilla_vaciada, while the S button stays
// hidden.
void Partida::remover_letra(const std::string& l, Revelado& r) {
  for (std::size_t i = 0; i < letras_.size(); ++i) {
    if (!letra_oculta(i) && letras_[i] == l) {
      ocultar_letra(i);
      r.letra_tomada = i;
      return;
    }
  }
  // Every button with l is in use: the first box holding it without a reveal gives it up,
  // and its button, still hidden, now stands for the revealed letter.
  for (std::size_t p = 0; p < casillas_.size(); ++p) {
    if (casillas_[p].estado == Hueco::Estado::puesta && casillas_[p].l == l) {
      casillas_[p] = Hueco{};
      soltar_entrada(p);
      r.casilla_vaciada = p;
      return;
    }
  }
}

// ---- Shared steps and queries -------------------------------------------------------------

void Partida::poner(std::size_t posicion, Hueco hueco) {
  // The position must not be in orden_casillas_ already; a caller replacing a filled box drops its
  // entry first.
  casillas_[posicion] = std::move(hueco);
  orden_casillas_.push_back(posicion);
}

void Partida::soltar_entrada(std::size_t posicion) {
  borrar_primero(orden_casillas_, posicion);
}

void Partida::ocultar_letra(std::size_t indice) {
  letras_ocultas_.push_back(indice);
}

void Partida::mostrar_letra(std::size_t indice) {
  borrar_primero(letras_ocultas_, indice);
}

bool Partida::letra_oculta(std::size_t indice) const {
  return std::find(letras_ocultas_.begin(), letras_ocultas_.end(), indice) != letras_ocultas_.end();
}

const Entrada* Partida::entrada() const {
  // Levels count from 1, so level 1 is index 0. Testing nivel_ < 1 first keeps a negative level
  // from turning into a huge index.
  if (nivel_ < 1 || static_cast<std::size_t>(nivel_) > photodata_.size()) return nullptr;
  return &photodata_[static_cast<std::size_t>(nivel_ - 1)];
}

std::string Partida::solucion() const {
  const Entrada* e = entrada();
  return e != nullptr ? e->solution : std::string();
}

std::string Partida::palabra_ingresada() const {
  std::string palabra;
  // Free boxes add nothing, so gaps do not show: a free box followed by O and L reads "OL".
  for (const Hueco& h : casillas_) palabra += h.l;
  return palabra;
}

bool Partida::palabra_ingresada_completamente() const {
  // Comparing lengths is enough because there is one box per letter of the answer and a filled box
  // holds one letter.
  return palabra_ingresada().size() == solucion().size();
}

Palabra Partida::palabra() const {
  if (!palabra_ingresada_completamente()) return Palabra::incompleta;
  return palabra_ingresada() == solucion() ? Palabra::correcta : Palabra::incorrecta;
}

}  // namespace pictolex
