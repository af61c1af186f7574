// The save record's stored form: one CBOR map under the stored key names, and its checked
// reading, which refuses any value that is not a whole, consistent record.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "model/datos.hpp"

namespace pictolex {

// What reading stored bytes gave: the record, or why the bytes are not one.
struct DatosLeidos {
  std::optional<Datos> datos;
  std::string error;  // empty when datos holds the record
  // Where the level order's encoded value lies in the bytes read (offset, length).
  std::pair<std::size_t, std::size_t> orden{0, 0};
};

class DatosCbor {
 public:
  // Replaces the contents of out with the record's encoding. The level order's bytes are
  // kept from the last call and reused while the record holds the same order (same block),
  // so a save encodes only the few keys a move changes.
  void encode(const Datos& datos, std::vector<std::uint8_t>& out);
  [[nodiscard]] std::vector<std::uint8_t> encode(const Datos& datos);

  // Decodes and checks: the keys and value kinds of the record, and once "primera_vez" is
  // false, the invariants that the puzzle screen relies on when it restores a level.
  // Reads straight into the typed record; a refusal's message is put together only then.
  [[nodiscard]] static DatosLeidos decode(std::span<const std::uint8_t> bytes);

  // Takes `bytes`, the encoding of `orden` as read from a file, as the bytes the next saves
  // write for it: a record read at start-up is saved again without encoding its order anew.
  void conservar_orden(const Photodata& orden, std::span<const std::uint8_t> bytes);
  // The same, keeping the whole payload read (`desde` and `largo` place the order in it)
  // instead of a copy of its order's bytes.
  void conservar_orden(const Photodata& orden, std::vector<std::uint8_t> payload, std::size_t desde,
                       std::size_t largo);

 private:
  [[nodiscard]] std::span<const std::uint8_t> orden_guardado() const {
    return std::span<const std::uint8_t>(cached_order_bytes_).subspan(cached_from_, cached_size_);
  }
  Photodata cached_order_;
  std::vector<std::uint8_t> cached_order_bytes_;  // the order's encoding, at cached_from_
  std::size_t cached_from_ = 0;
  std::size_t cached_size_ = 0;
  bool cache_valid_ = false;
};

}  // namespace pictolex
