/*
 * Parses the catalog text line by line and stops at the first broken rule, so the caller gets
 * either the full list or a message with no entries. Each line is split by campos, its numbers are
 * read by entero, and its fields are checked from left to right before an entry is added. The ids
 * seen, the last pool and the line number carry over from line to line.
 */
#include "model/catalogo.hpp"

#include <charconv>
#include <set>
#include <utility>

#include "model/texto.hpp"

namespace pictolex {

namespace {

constexpr std::size_t kCampos = 7;
// Counted in code points, with the leading sign as one: the sign and 37 ASCII letters pass, though
// they take 39 bytes. The error message spells out the 38, so change both together.
constexpr std::size_t kMaxCaracteresCredito = 38;
constexpr std::string_view kCopyright = "\xC2\xA9";  // ©
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Empty fields are kept, and even an empty line yields one field, so f[0] can be read before the
// count is checked.
std::vector<std::string_view> campos(std::string_view linea) {
  std::vector<std::string_view> out;
  std::size_t inicio = 0;
  while (true) {
    const auto tab = linea.find('\t', inicio);
    // With no TAB left, the length is larger than what remains, and substr stops at the end of the
    // line.
    out.push_back(linea.substr(inicio, tab - inicio));
    if (tab == std::string_view::npos) return out;
    inicio = tab + 1;
  }
}

// Decimal digits only: no sign, no spaces, no other base.
std::optional<std::int64_t> entero(std::string_view s) {
  if (s.empty()) return std::nullopt;
  std::int64_t v = 0;
  const auto [fin, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars reports overflow in ec, stops early on "12a" and accepts a minus sign, so each
  // needs its own test; "-0" is refused too.
  if (ec != std::errc{} || fin != s.data() + s.size() || s[0] == '-') return std::nullopt;
  return v;
}

bool en_blanco(std::string_view s) {
  return s.find_first_not_of(" \t") == std::string_view::npos;
}

// A field quoted in a message: cut, and its control bytes escaped, as a bad file may hold
// anything. Built by appending: g++ 12 warns falsely (-Wrestrict) on "..." + std::string at -O2.
std::string citar(std::string_view s) {
  constexpr std::size_t kMaxCitado = 60;
  std::string out(1, '"');
  out.append(imprimible(s, kMaxCitado));
  out += '"';
  return out;
}

}  // namespace

CatalogoLeido leer_catalogo(std::string_view texto) {
  if (texto.starts_with(kBom)) texto.remove_prefix(kBom.size());
  CatalogoLeido r;
  std::set<std::int64_t> ids;
  std::int64_t pool_anterior = 0;
  std::size_t numero = 0;
  // Moves the result out, so a call must be followed at once by leaving the function.
  const auto fallo = [&r](std::size_t n, std::optional<std::int64_t> id, const std::string& regla) {
    r.entradas.clear();
    r.error = "catalog line " + std::to_string(n) +
              (id ? " (id " + std::to_string(*id) + ")" : std::string()) + ": " + regla;
    return std::move(r);
  };

  Textos textos;  // each distinct credit line held once, shared by every entry that carries it
  while (!texto.empty()) {
    const auto nl = texto.find('\n');
    std::string_view linea = texto.substr(0, nl);
    texto.remove_prefix(nl == std::string_view::npos ? texto.size() : nl + 1);
    // Counted before comments and blank lines are skipped, so messages give the line's true place
    // in the text.
    ++numero;
    if (linea.ends_with('\r')) linea.remove_suffix(1);
    if (en_blanco(linea) || linea.starts_with('#')) continue;

    const auto f = campos(linea);
    // Read before the field count is checked, so that a message about the count can still name the
    // entry.
    const auto id = entero(f[0]);
    if (f.size() != kCampos) {
      return fallo(numero, id,
                   "expected 7 TAB-separated fields (id, poolId, solution, copyright1 to "
                   "copyright4), found " +
                       std::to_string(f.size()));
    }
    if (!id) return fallo(numero, id, "id " + citar(f[0]) + " must be a whole number");
    if (!ids.insert(*id).second) {
      return fallo(numero, id, "id " + std::to_string(*id) + " is used by an earlier entry");
    }
    const auto pool = entero(f[1]);
    if (!pool) return fallo(numero, id, "poolId " + citar(f[1]) + " must be a whole number");
    // Zero means no entry has been read yet. Without this test a first pool of 0 would pass the
    // next one, being equal to pool_anterior. Later, after pool 2, only 2 or 3 is accepted.
    if (pool_anterior == 0 && *pool != 1) {
      return fallo(numero, id, "the first pool must be pool 1, not " + std::to_string(*pool));
    }
    if (*pool != pool_anterior && *pool != pool_anterior + 1) {
      return fallo(numero, id,
                   "poolId " + std::to_string(*pool) + " must be " + std::to_string(pool_anterior) +
                       " or " + std::to_string(pool_anterior + 1) +
                       ": pools are numbered from 1 in ascending order without gaps");
    }
    pool_anterior = *pool;
    if (!es_solucion(f[2])) {
      return fallo(numero, id, "answer " + citar(f[2]) + " must be 3 to 8 letters A to Z");
    }
    Entrada e{*id, *pool, std::string(f[2]), {}};
    for (std::size_t n = 0; n < e.copyright.size(); ++n) {
      const auto credito = f[3 + n];
      const std::string campo = clave_copyright(n) + " " + citar(credito);
      const auto largo = puntos_de_codigo(credito);
      if (!largo) return fallo(numero, id, clave_copyright(n) + " must be UTF-8 text");
      if (!credito.starts_with(kCopyright)) {
        return fallo(numero, id, campo + " must begin with \"\xC2\xA9\"");
      }
      if (*largo > kMaxCaracteresCredito) {
        return fallo(numero, id,
                     campo + " must be at most 38 characters, has " + std::to_string(*largo));
      }
      e.copyright[n] = textos.de(credito);
    }
    r.entradas.push_back(std::move(e));
  }
  if (r.entradas.empty()) {
    r.error = "catalog has no entries";
  }
  return r;
}

}  // namespace pictolex
