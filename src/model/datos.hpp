// The save record and the catalog entry, as typed fields named after their stored keys.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/reglas.hpp"
#include "model/texto_compartido.hpp"

namespace pictolex {

struct Entrada {  // a catalog entry
  std::int64_t id = 0;
  std::int64_t pool_id = 0;  // stored key "poolId"
  std::string solution;
  // "copyright1".."copyright4": a few distinct lines across the catalog, each held once.
  std::array<TextoCompartido, reglas::kFotos> copyright;
  friend bool operator==(const Entrada&, const Entrada&) = default;
};

// The level order: immutable and shared, replaced wholesale when a new order is drawn, so a
// save can reuse the encoded bytes of an order it has already encoded.
class Photodata {
 public:
  Photodata();  // empty
  explicit Photodata(std::vector<Entrada> entries);
  [[nodiscard]] std::size_t size() const;
  [[nodiscard]] bool empty() const;
  [[nodiscard]] const Entrada& operator[](std::size_t i) const;
  [[nodiscard]] const std::vector<Entrada>& entries() const;
  [[nodiscard]] bool same_block(const Photodata& other) const;     // identity of the shared vector
  friend bool operator==(const Photodata& a, const Photodata& b);  // by value

 private:
  std::shared_ptr<const std::vector<Entrada>> entries_;
};

struct EntradaCasilla {  // a box entry of "letras_insertadas_en_casillas"
  std::int64_t indice = 0;
  std::string l;
  bool tiene_letra_revelada = false;
  std::optional<std::int64_t> indice_letra;  // present only when tiene_letra_revelada is false
  friend bool operator==(const EntradaCasilla&, const EntradaCasilla&) = default;
};

struct Datos {  // the save record; member names are the stored keys
  bool mostrar_intersticial = false;
  bool primera_vez = true;
  Photodata photodata;
  std::int64_t nivel = 1;
  std::int64_t monedas = reglas::kMonedasIniciales;
  std::vector<std::string> ruta_fotos;
  std::vector<std::int64_t> indices_revelar;
  std::vector<EntradaCasilla> letras_insertadas_en_casillas;
  std::vector<std::string> posibles_letras;
  std::vector<std::int64_t> letras_removidas_de_letras;
  friend bool operator==(const Datos&, const Datos&) = default;
};

// A puzzle photo's path: "assets/fotos/_" + id + "_" + n + ".webp", n from 1 to 4; its number
// (the digit before ".webp") selects the credit line.
[[nodiscard]] std::string ruta_foto(std::int64_t id, int n);

// The stored key of credit line n (0-based): "copyright1".."copyright4".
[[nodiscard]] std::string clave_copyright(std::size_t n);

}  // namespace pictolex
