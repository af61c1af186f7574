// The run's catalog and its one random generator: level orders, photo lists and credits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/datos.hpp"
#include "model/random.hpp"

namespace pictolex {

class Global {
 public:
  // The seed source is time-based in the game; a fixed seed makes every draw repeatable.
  Global(std::vector<Entrada> catalogo, Random::SeedSource seed_source,
         std::optional<std::uint64_t> fixed_seed = std::nullopt);

  std::vector<Entrada> photodata;  // the catalog; reshuffled in place by each new order
  Random rng;                      // the game's one generator

  // The ordering of the level order: pools ascending.
  static bool orden_ascendente(const Entrada& a, const Entrada& b);

  // A new level order: the catalog shuffled uniformly, then sorted stably by pool, so each
  // pool keeps its levels and the puzzles inside a pool come in uniformly random order.
  Photodata nuevo_orden();

  // The entry's four photo paths in random order.
  std::vector<std::string> lista_de_fotos(const Entrada& e);

  // The credit line of a photo: chosen by the digit just before ".webp", so it follows its
  // photo wherever the shuffle put it. "" for a path not of that form.
  static std::string credito(std::string_view ruta, const Entrada& e);
};

}  // namespace pictolex
