/*
 * Deals out the catalog's content: it shuffles the entries into a level order, lists an entry's
 * photo paths in random order and finds a photo's credit from its path, with every draw taken from
 * the shared rng, so the order of calls decides what a seed deals.
 */
#include "model/global.hpp"

#include <algorithm>
#include <utility>

namespace pictolex {

Global::Global(std::vector<Entrada> catalogo, Random::SeedSource seed_source,
               std::optional<std::uint64_t> fixed_seed)
    : photodata(std::move(catalogo)), rng(std::move(seed_source), fixed_seed) {}

bool Global::orden_ascendente(const Entrada& a, const Entrada& b) {
  return a.pool_id < b.pool_id;
}

Photodata Global::nuevo_orden() {
  rng.shuffle(photodata);
  std::stable_sort(photodata.begin(), photodata.end(), orden_ascendente);
  return Photodata(photodata);
}

std::vector<std::string> Global::lista_de_fotos(const Entrada& e) {
  std::vector<std::string> rutas;
  for (std::size_t n = 1; n <= reglas::kFotos; ++n)
    rutas.push_back(ruta_foto(e.id, static_cast<int>(n)));
  rng.shuffle(rutas);
  return rutas;
}

std::string Global::credito(std::string_view ruta, const Entrada& e) {
  constexpr std::string_view kExtension = ".webp";
  // The + 1 leaves room for the digit, so the index below cannot wrap: "4.webp" passes, ".webp"
  // does not.
  if (ruta.size() < kExtension.size() + 1 || !ruta.ends_with(kExtension)) return {};
  const char digito = ruta[ruta.size() - kExtension.size() - 1];
  if (digito < '1' || digito > '4') return {};
  return e.copyright[static_cast<std::size_t>(digito - '1')];
}

}  // namespace pictolex
