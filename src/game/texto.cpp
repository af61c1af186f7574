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

namespace {

struct Punto {
  std::uint32_t cp = 0;
  std::size_t largo = 0;
};

// The code point that begins at s[i], when it is well-formed UTF-8 (overlong forms, surrogates
// and values past U+10FFFF are not).
std::optional<Punto> punto_en(std::string_view s, std::size_t i) {
  const auto b0 = static_cast<std::uint8_t>(s[i]);
  Punto p;
  if (b0 < 0x80) {
    return Punto{b0, 1};
  } else if ((b0 & 0xE0) == 0xC0) {
    p = {b0 & 0x1Fu, 2};
  } else if ((b0 & 0xF0) == 0xE0) {
    p = {b0 & 0x0Fu, 3};
  } else if ((b0 & 0xF8) == 0xF0) {
    p = {b0 & 0x07u, 4};
  } else {
    return std::nullopt;
  }
  if (s.size() - i < p.largo) return std::nullopt;
  for (std::size_t k = 1; k < p.largo; ++k) {
    const auto b = static_cast<std::uint8_t>(s[i + k]);
    if ((b & 0xC0) != 0x80) return std::nullopt;
    p.cp = (p.cp << 6) | (b & 0x3Fu);
  }
  constexpr std::uint32_t kMinimo[] = {0, 0, 0x80, 0x800, 0x10000};
  if (p.cp < kMinimo[p.largo] || p.cp > 0x10FFFF || (p.cp >= 0xD800 && p.cp <= 0xDFFF)) {
    return std::nullopt;
  }
  return p;
}

// Characters a terminal shows as themselves: not the C0 and C1 controls, DEL, the line and
// paragraph separators, nor the marks that turn the direction of the text around.
bool se_ve(std::uint32_t cp) {
  if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) return false;
  if (cp == 0x2028 || cp == 0x2029 || (cp >= 0x202A && cp <= 0x202E)) return false;
  return cp < 0x2066 || cp > 0x2069;
}

}  // namespace

std::optional<std::size_t> puntos_de_codigo(std::string_view s) {
  std::size_t cuenta = 0;
  for (std::size_t i = 0; i < s.size(); ++cuenta) {
    const auto p = punto_en(s, i);
    if (!p) return std::nullopt;
    i += p->largo;
  }
  return cuenta;
}

std::string imprimible(std::string_view s, std::size_t max) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto p = punto_en(s, i);
    const bool tal_cual = p && se_ve(p->cp);
    const std::size_t largo = tal_cual ? p->largo : 1;
    const std::size_t ancho = tal_cual ? largo : 4;
    if (out.size() + ancho > max) {
      out += "...";
      break;
    }
    if (tal_cual) {
      out.append(s.substr(i, largo));
    } else {
      const auto b = static_cast<unsigned char>(s[i]);
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 0xF];
    }
    i += largo;
  }
  return out;
}

}  // namespace pictolex
