#include "game/texto.hpp"

#include <algorithm>
#include <cstdint>

namespace pictolex {

namespace {
bool es_mayuscula(char c) {
  return c >= 'A' && c <= 'Z';
}
}  // namespace

bool es_letra(std::string_view s) {
  return s.size() == 1 && es_mayuscula(s[0]);
}

bool es_solucion(std::string_view s) {
  return s.size() >= 3 && s.size() <= 8 && std::all_of(s.begin(), s.end(), es_mayuscula);
}

std::optional<std::size_t> puntos_de_codigo(std::string_view s) {
  std::size_t cuenta = 0;
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b0 = static_cast<std::uint8_t>(s[i]);
    std::size_t largo = 0;
    std::uint32_t cp = 0;
    if (b0 < 0x80) {
      largo = 1;
      cp = b0;
    } else if ((b0 & 0xE0) == 0xC0) {
      largo = 2;
      cp = b0 & 0x1Fu;
    } else if ((b0 & 0xF0) == 0xE0) {
      largo = 3;
      cp = b0 & 0x0Fu;
    } else if ((b0 & 0xF8) == 0xF0) {
      largo = 4;
      cp = b0 & 0x07u;
    } else {
      return std::nullopt;
    }
    if (s.size() - i < largo) return std::nullopt;
    for (std::size_t k = 1; k < largo; ++k) {
      const auto b = static_cast<std::uint8_t>(s[i + k]);
      if ((b & 0xC0) != 0x80) return std::nullopt;
      cp = (cp << 6) | (b & 0x3Fu);
    }
    constexpr std::uint32_t kMinimo[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMinimo[largo] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      return std::nullopt;
    }
    i += largo;
    ++cuenta;
  }
  return cuenta;
}

}  // namespace pictolex
