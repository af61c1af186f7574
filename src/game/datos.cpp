/*
 * Holds the saved record's photo order and turns the record into JSON. The order sits in one
 * immutable block behind a pointer, which makes checking for an unchanged order cheap. The record
 * is written in two steps, first everything but the order and then the order, so that the CBOR
 * encoder can use the first step alone and supply the order from its cache.
 */
#include "game/datos.hpp"

#include <utility>

namespace pictolex {

namespace {
// One empty list that lives as long as the program, so entries() can return a reference even when
// no block was ever given.
const std::vector<Entrada>& sin_entradas() {
  static const std::vector<Entrada> vacio;
  return vacio;
}
}  // namespace

Photodata::Photodata() = default;

Photodata::Photodata(std::vector<Entrada> entries)
    : entries_(std::make_shared<const std::vector<Entrada>>(std::move(entries))) {}

std::size_t Photodata::size() const {
  return entries().size();
}
bool Photodata::empty() const {
  return entries().empty();
}
// The index is not checked; it must be below size().
const Entrada& Photodata::operator[](std::size_t i) const {
  return entries()[i];
}
const std::vector<Entrada>& Photodata::entries() const {
  return entries_ ? *entries_ : sin_entradas();
}
// Compares addresses, not contents: two lists built separately from equal entries differ here,
// while two default-made ones match because both pointers are null.
bool Photodata::same_block(const Photodata& other) const {
  return entries_ == other.entries_;
}

// The address test spares the walk through the entries when the block is shared. An empty list
// that has a block still equals a default-made one.
bool operator==(const Photodata& a, const Photodata& b) {
  return a.same_block(b) || a.entries() == b.entries();
}

// For id 12 and n 3 this gives "assets/fotos/_12_3.webp".
std::string ruta_foto(std::int64_t id, int n) {
  return "assets/fotos/_" + std::to_string(id) + "_" + std::to_string(n) + ".webp";
}

std::string clave_copyright(std::size_t n) {
  return "copyright" + std::to_string(n + 1);
}

nlohmann::json to_json(const Entrada& e) {
  nlohmann::json j = {{"id", e.id}, {"poolId", e.pool_id}, {"solution", e.solution}};
  for (std::size_t n = 0; n < e.copyright.size(); ++n) j[clave_copyright(n)] = e.copyright[n].str();
  return j;
}

nlohmann::json to_json(const EntradaCasilla& c) {
  nlohmann::json j = {
      {"indice", c.indice}, {"l", c.l}, {"tiene_letra_revelada", c.tiene_letra_revelada}};
  // Without a letter index the key is left out, not written as null, which the reader would refuse
  // as not an integer.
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
