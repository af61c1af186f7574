/*
 * Turns the save record into JSON by composing small overloads, one for each kind of part. The
 * whole-record form starts from the form without the photo list and adds that list, so the two
 * cannot drift apart in their other keys. Lists start out as arrays, so an empty one is written as
 * [] and not as null.
 */
#include "app/sim/record_json.hpp"

namespace pictolex {

nlohmann::json to_json(const Entrada& e) {
  nlohmann::json j = {{"id", e.id}, {"poolId", e.pool_id}, {"solution", e.solution}};
  for (std::size_t n = 0; n < e.copyright.size(); ++n) j[clave_copyright(n)] = e.copyright[n].str();
  return j;
}

nlohmann::json to_json(const EntradaCasilla& c) {
  nlohmann::json j = {
      {"indice", c.indice}, {"l", c.l}, {"tiene_letra_revelada", c.tiene_letra_revelada}};
  // With no letter index the key is left out altogether, so a reader must test for it instead of
  // expecting null.
  if (c.indice_letra) j["indice_letra"] = *c.indice_letra;
  return j;
}

nlohmann::json to_json(const Photodata& p) {
  nlohmann::json j = nlohmann::json::array();
  for (const auto& e : p.entries()) j.push_back(to_json(e));
  return j;
}

nlohmann::json to_json_sin_photodata(const Datos& d) {
  nlohmann::json casillas = nlohmann::json::array();
  for (const auto& c : d.letras_insertadas_en_casillas) casillas.push_back(to_json(c));
  return {
      {"mostrar_intersticial", d.mostrar_intersticial},
      {"primera_vez", d.primera_vez},
      {"nivel", d.nivel},
      {"monedas", d.monedas},
      {"ruta_fotos", d.ruta_fotos},
      {"indices_revelar", d.indices_revelar},
      {"letras_insertadas_en_casillas", std::move(casillas)},
      {"posibles_letras", d.posibles_letras},
      {"letras_removidas_de_letras", d.letras_removidas_de_letras},
  };
}

nlohmann::json to_json(const Datos& d) {
  nlohmann::json j = to_json_sin_photodata(d);
  j["photodata"] = to_json(d.photodata);
  return j;
}

}  // namespace pictolex
