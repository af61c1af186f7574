/*
 * Checks a whole save record and returns a message for the first rule it breaks, or an empty
 * string when it keeps them all. comprobar_datos first tests what must hold at any time, then
 * primera_vez picks the rules for a game not yet set up or for a level in play. The order matters:
 * check_nivel relies on answers and letters already checked, and each of its steps uses ranges and
 * sets established by the steps before.
 */
#include "model/comprobar_datos.hpp"

#include <algorithm>
#include <array>
#include <set>

#include "model/reglas.hpp"
#include "model/texto.hpp"

namespace pictolex {

namespace {

using reglas::kFotos;
using reglas::kLetras;

// Built by appending: g++ 12 warns falsely (-Wrestrict) on "..." + std::string at -O2.
std::string posicion(const char* lista, std::size_t i) {
  std::string out(1, '"');
  out.append(lista).append("\"[").append(std::to_string(i)).append("]");
  return out;
}

// The rules of a level in play, for a record whose first set-up has been done.
std::string check_nivel(const Datos& d) {
  // Levels count from 1, so level 1 is photodata[0]. The test for less than 1 comes first, as the
  // cast would turn a negative level into a huge number. An empty photodata refuses every level.
  if (d.nivel < 1 || static_cast<std::uint64_t>(d.nivel) > d.photodata.size()) {
    return "\"nivel\" " + std::to_string(d.nivel) + " must lie between 1 and " +
           std::to_string(d.photodata.size()) + ", the length of \"photodata\"";
  }
  const Entrada& entrada = d.photodata[static_cast<std::size_t>(d.nivel - 1)];
  const auto largo = static_cast<std::int64_t>(entrada.solution.size());

  if (d.posibles_letras.size() != kLetras) return "\"posibles_letras\" must hold 12 letters";

  if (d.ruta_fotos.size() != kFotos) return "\"ruta_fotos\" must hold 4 paths";
  std::array<std::string, kFotos> esperadas;
  for (std::size_t n = 0; n < kFotos; ++n) esperadas[n] = ruta_foto(entrada.id, int(n) + 1);
  // The photos may be stored in any order, so sorted copies are compared; a photo stored twice
  // still fails. The count checked above keeps std::equal within both ranges.
  auto guardadas = d.ruta_fotos;
  std::sort(guardadas.begin(), guardadas.end());
  std::sort(esperadas.begin(), esperadas.end());
  if (!std::equal(guardadas.begin(), guardadas.end(), esperadas.begin())) {
    return "\"ruta_fotos\" must be the four photos of level " + std::to_string(d.nivel);
  }

  // Holds distinct buttons from 0 to 11 once this loop ends; the box checks below rely on that.
  std::set<std::int64_t> ocultas;
  for (std::size_t i = 0; i < d.letras_removidas_de_letras.size(); ++i) {
    const auto indice = d.letras_removidas_de_letras[i];
    if (indice < 0 || indice >= std::int64_t(kLetras)) {
      return posicion("letras_removidas_de_letras", i) + " must be a letter button, 0 to 11";
    }
    if (!ocultas.insert(indice).second) {
      return posicion("letras_removidas_de_letras", i) + " repeats letter button " +
             std::to_string(indice);
    }
  }

  std::set<std::int64_t> llenas;
  std::set<std::int64_t> reveladas;
  std::set<std::int64_t> botones_usados;
  for (std::size_t i = 0; i < d.letras_insertadas_en_casillas.size(); ++i) {
    const EntradaCasilla& c = d.letras_insertadas_en_casillas[i];
    const std::string que = posicion("letras_insertadas_en_casillas", i);
    // Must come before the answer's letter is taken at this index.
    if (c.indice < 0 || c.indice >= largo) return que + ": \"indice\" is not a box of the answer";
    if (!llenas.insert(c.indice).second) {
      return que + ": box " + std::to_string(c.indice) + " has more than one entry";
    }
    const auto letra = entrada.solution.substr(static_cast<std::size_t>(c.indice), 1);
    // A revealed box names no button, yet it still counts against one hidden button in the totals
    // compared after the loop.
    if (c.tiene_letra_revelada) {
      if (c.indice_letra) return que + ": a revealed box must not have an \"indice_letra\"";
      if (c.l != letra) return que + ": a revealed box must hold the answer's letter";
      reveladas.insert(c.indice);
      continue;
    }
    if (!c.indice_letra) return que + ": a placed letter needs its \"indice_letra\"";
    const auto boton = *c.indice_letra;
    // Membership also proves the button lies within 0 to 11, which makes it a valid index into
    // posibles_letras below.
    if (!ocultas.contains(boton)) {
      return que + ": letter button " + std::to_string(boton) +
             " must be hidden (in \"letras_removidas_de_letras\")";
    }
    if (!botones_usados.insert(boton).second) {
      return que + ": letter button " + std::to_string(boton) + " fills two boxes";
    }
    if (c.l != d.posibles_letras[static_cast<std::size_t>(boton)]) {
      return que + ": \"l\" must be the letter of button " + std::to_string(boton);
    }
  }
  // Placed letters name distinct hidden buttons, so equal totals leave exactly one hidden button
  // for each revealed box. With 3 entries, 1 of them revealed, 2 hidden buttons are named and the
  // third belongs to the revealed box.
  if (d.letras_insertadas_en_casillas.size() != d.letras_removidas_de_letras.size()) {
    return "every box entry must account for one hidden letter button: " +
           std::to_string(d.letras_insertadas_en_casillas.size()) + " entries, " +
           std::to_string(d.letras_removidas_de_letras.size()) + " hidden buttons";
  }

  // Each position of the answer must appear exactly once, either as a revealed box or in
  // indices_revelar. For a 4-letter answer with box 2 revealed, indices_revelar must hold 0, 1 and
  // 3 in any order; a further 2 would make its count 2 and be reported as a repeat.
  std::vector<int> veces(static_cast<std::size_t>(largo), 0);
  for (const auto p : reveladas) ++veces[static_cast<std::size_t>(p)];
  for (std::size_t i = 0; i < d.indices_revelar.size(); ++i) {
    const auto p = d.indices_revelar[i];
    // Tested before p is used as an index into veces.
    if (p < 0 || p >= largo) return posicion("indices_revelar", i) + " is not a box of the answer";
    ++veces[static_cast<std::size_t>(p)];
  }
  for (std::size_t p = 0; p < veces.size(); ++p) {
    if (veces[p] != 1) {
      return "position " + std::to_string(p) +
             (veces[p] == 0 ? " is missing from" : " repeats in") +
             " \"indices_revelar\" and the revealed boxes";
    }
  }
  return {};
}

// Before the first set-up: that set-up draws a new order, starts at level 1, and appends the
// level's photos and fills no box, so the keys it builds on must still hold their defaults.
std::string check_antes_de_empezar(const Datos& d) {
  if (d.nivel != 1) return "\"nivel\" must be 1 before the first level is set up";
  if (!d.ruta_fotos.empty()) return "\"ruta_fotos\" must be empty before the first level is set up";
  if (!d.letras_insertadas_en_casillas.empty() || !d.letras_removidas_de_letras.empty()) {
    return "no box may be filled before the first level is set up";
  }
  return {};
}

}  // namespace

std::string comprobar_datos(const Datos& d) {
  // Both ends are allowed: 0 coins and exactly kMonedasMaximas pass.
  if (d.monedas < 0 || d.monedas > reglas::kMonedasMaximas) {
    return "\"monedas\" " + std::to_string(d.monedas) + " must lie between 0 and " +
           std::to_string(reglas::kMonedasMaximas);
  }
  for (std::size_t i = 0; i < d.photodata.size(); ++i) {
    if (!es_solucion(d.photodata[i].solution)) {
      return posicion("photodata", i) + ": \"solution\" must be 3 to 8 letters A to Z";
    }
    // Its photos' paths are made from it, as in the catalog: a decimal number with no sign.
    if (d.photodata[i].id < 0) return posicion("photodata", i) + ": \"id\" must not be negative";
  }
  // Only the letters are checked here; that there are 12 of them is required by check_nivel, once
  // a level is in play.
  for (std::size_t i = 0; i < d.posibles_letras.size(); ++i) {
    if (!es_letra(d.posibles_letras[i]))
      return posicion("posibles_letras", i) + " must be a letter";
  }
  for (std::size_t i = 0; i < d.letras_insertadas_en_casillas.size(); ++i) {
    if (!es_letra(d.letras_insertadas_en_casillas[i].l)) {
      return posicion("letras_insertadas_en_casillas", i) + ": \"l\" must be a letter";
    }
  }
  // Comes last because check_nivel compares against the answer and the letters, which the loops
  // above have found well formed.
  return d.primera_vez ? check_antes_de_empezar(d) : check_nivel(d);
}

}  // namespace pictolex
