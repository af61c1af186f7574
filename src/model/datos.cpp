/*
 * Keeps the level order behind a shared pointer, so copies of a Photodata share one vector, and
 * builds photo paths and credit keys from numbers.
 */
#include "model/datos.hpp"

#include <utility>

namespace pictolex {

namespace {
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
const Entrada& Photodata::operator[](std::size_t i) const {
  // Unchecked: i must be below size(), so an empty order has no valid index.
  return entries()[i];
}
const std::vector<Entrada>& Photodata::entries() const {
  // A default-built order holds a null pointer and reads as the static empty vector.
  return entries_ ? *entries_ : sin_entradas();
}
bool Photodata::same_block(const Photodata& other) const {
  // Two default-built orders match here (null equals null); one built from an empty vector does
  // not match them, though == does.
  return entries_ == other.entries_;
}

bool operator==(const Photodata& a, const Photodata& b) {
  return a.same_block(b) || a.entries() == b.entries();
}

std::string ruta_foto(std::int64_t id, int n) {
  return "assets/fotos/_" + std::to_string(id) + "_" + std::to_string(n) + ".webp";
}

std::string clave_copyright(std::size_t n) {
  return "copyright" + std::to_string(n + 1);
}

}  // namespace pictolex
