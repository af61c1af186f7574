/*
 * Stores the save record as CBOR and reads it back. Writing keeps the encoded photo order between
 * calls and re-encodes it only when the record carries a different block, so a usual save encodes
 * just the small keys. Reading goes through three gates: a depth-limited parse into a value tree,
 * typed reading of each field, and the record's own rules in comprobar_datos. The first gate to
 * refuse ends the work and supplies the error text, and no partly read record is returned.
 */
#include "game/datos_cbor.hpp"

#include <algorithm>
#include <array>
#include <exception>
#include <limits>
#include <set>
#include <string_view>
#include <utility>

#include "game/comprobar_datos.hpp"
#include "game/texto.hpp"

namespace pictolex {

using nlohmann::json;

namespace {

// The record nests three deep (record, array, entry); anything much deeper is not one, and
// refusing it early keeps the recursive reader's stack small whatever the bytes.
constexpr int kProfundidadMaxima = 8;

// Builds the value tree like the library's own reader, but refuses deep nesting.
class LectorAcotado {
 public:
  // The false asks the library's builder not to throw on parse errors; refusals travel as false
  // return values instead.
  explicit LectorAcotado(json& destino) : dom_(destino, false) {}

  bool null() { return dom_.null(); }
  bool boolean(bool v) { return dom_.boolean(v); }
  bool number_integer(json::number_integer_t v) { return dom_.number_integer(v); }
  bool number_unsigned(json::number_unsigned_t v) { return dom_.number_unsigned(v); }
  bool number_float(json::number_float_t v, const json::string_t& s) {
    return dom_.number_float(v, s);
  }
  bool string(json::string_t& v) { return dom_.string(v); }
  bool binary(json::binary_t& v) { return dom_.binary(v); }
  // The depth is tested first, so a container that is too deep is never handed to the builder.
  bool start_object(std::size_t n) { return entrar() && dom_.start_object(n); }
  bool key(json::string_t& v) { return dom_.key(v); }
  bool end_object() {
    --profundidad_;
    return dom_.end_object();
  }
  bool start_array(std::size_t n) { return entrar() && dom_.start_array(n); }
  bool end_array() {
    --profundidad_;
    return dom_.end_array();
  }
  // Drops the library's message; decode answers with one general text when the parse returns
  // false.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
    return false;
  }

 private:
  // Eight open containers are accepted; opening a ninth returns false, which stops the parser.
  // Each end_object or end_array gives its level back.
  bool entrar() { return ++profundidad_ <= kProfundidadMaxima; }

  nlohmann::detail::json_sax_dom_parser<json> dom_;
  int profundidad_ = 0;
};

// Reads typed fields out of the value tree, keeping the first refusal.
class Campos {
 public:
  [[nodiscard]] bool ok() const { return error_.empty(); }
  [[nodiscard]] std::string error() const { return error_; }
  void fail(std::string msg) {
    if (error_.empty()) error_ = std::move(msg);
  }

  // The pointer leads into obj, so it is good only while the value tree lives unchanged.
  const json* get(const json& obj, const std::string& key, const std::string& donde) {
    const auto it = obj.find(key);
    if (it == obj.end()) {
      fail(donde + "missing key \"" + key + "\"");
      return nullptr;
    }
    return &*it;
  }

  bool boolean(const json& v, const std::string& que, bool& out) {
    if (!v.is_boolean()) return kind(que, "a boolean");
    out = v.get<bool>();
    return true;
  }
  bool integer(const json& v, const std::string& que, std::int64_t& out) {
    // The unsigned case must come first, since the library also counts unsigned values as integers
    // and converting one would wrap: 9223372036854775808 would turn negative. Here it is refused,
    // as it is one above the signed maximum.
    if (v.is_number_unsigned()) {
      const auto u = v.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return kind(que, "a 64-bit signed integer");
      }
      out = static_cast<std::int64_t>(u);
      return true;
    }
    if (!v.is_number_integer()) return kind(que, "an integer");
    out = v.get<std::int64_t>();
    return true;
  }
  bool string(const json& v, const std::string& que, std::string& out) {
    if (!v.is_string()) return kind(que, "a string");
    out = v.get<std::string>();
    // The record is shown as JSON by the tools, and its texts are drawn on screen.
    if (!puntos_de_codigo(out)) return kind(que, "UTF-8 text");
    return true;
  }
  const json* array(const json& v, const std::string& que) {
    if (!v.is_array()) {
      kind(que, "an array");
      return nullptr;
    }
    return &v;
  }
  const json* object(const json& v, const std::string& que) {
    if (!v.is_object()) {
      kind(que, "a map");
      return nullptr;
    }
    return &v;
  }

  // A required key of obj read by one of the readers above.
  template <typename T, typename Reader>
  bool field(const json& obj, const std::string& key, const std::string& donde, T& out,
             Reader reader) {
    // donde prefixes the message with the place: a second photo entry without its id reads
    // "photodata"[1]: missing key "id". When the key is missing, get has already recorded that and
    // the reader is not run.
    const json* v = get(obj, key, donde);
    return v && (this->*reader)(*v, donde + "\"" + key + "\"", out);
  }

  // Reads an array item by item and stops at the first refused one. The output then holds just the
  // items before it, so a caller must discard it on false.
  template <typename T, typename Each>
  bool list(const json& obj, const std::string& key, std::vector<T>& out, Each each) {
    const json* v = get(obj, key, "");
    const std::string que = "\"" + key + "\"";
    if (!v || !array(*v, que)) return false;
    out.clear();
    out.reserve(v->size());
    for (std::size_t i = 0; i < v->size(); ++i) {
      T item{};
      if (!each((*v)[i], que + "[" + std::to_string(i) + "]", item)) return false;
      out.push_back(std::move(item));
    }
    return true;
  }

 private:
  // Always returns false, so a reader can record the refusal and leave in one statement.
  bool kind(const std::string& que, const char* what) {
    fail(que + " must be " + what);
    return false;
  }
  std::string error_;
};

// Looks up just the keys it needs; extra keys in an entry are ignored and will be gone at the next
// save.
bool leer_entrada(Campos& c, const json& v, const std::string& que, Entrada& e) {
  if (!c.object(v, que)) return false;
  const std::string donde = que + ": ";
  if (!c.field(v, "id", donde, e.id, &Campos::integer)) return false;
  if (!c.field(v, "poolId", donde, e.pool_id, &Campos::integer)) return false;
  if (!c.field(v, "solution", donde, e.solution, &Campos::string)) return false;
  for (std::size_t n = 0; n < e.copyright.size(); ++n) {
    if (!c.field(v, clave_copyright(n), donde, e.copyright[n], &Campos::string)) return false;
  }
  return true;
}

bool leer_casilla(Campos& c, const json& v, const std::string& que, EntradaCasilla& e) {
  if (!c.object(v, que)) return false;
  const std::string donde = que + ": ";
  if (!c.field(v, "indice", donde, e.indice, &Campos::integer)) return false;
  if (!c.field(v, "l", donde, e.l, &Campos::string)) return false;
  if (!c.field(v, "tiene_letra_revelada", donde, e.tiene_letra_revelada, &Campos::boolean)) {
    return false;
  }
  // The one optional key: absent leaves the index empty, but if present it must be an integer.
  if (v.contains("indice_letra")) {
    std::int64_t indice_letra = 0;
    if (!c.field(v, "indice_letra", donde, indice_letra, &Campos::integer)) return false;
    e.indice_letra = indice_letra;
  }
  return true;
}

std::optional<Datos> leer_datos(Campos& c, const json& raiz) {
  if (!c.object(raiz, "the stored value")) return std::nullopt;
  Datos d;
  // list calls its reader as a plain function, so the member readers are wrapped in lambdas that
  // carry the shared Campos.
  const auto entero = [&c](const json& v, const std::string& que, std::int64_t& out) {
    return c.integer(v, que, out);
  };
  const auto texto = [&c](const json& v, const std::string& que, std::string& out) {
    return c.string(v, que, out);
  };
  std::vector<Entrada> orden;
  // The chain stops at the first field that fails, and the half-filled record is then dropped.
  const bool ok =
      c.field(raiz, "mostrar_intersticial", "", d.mostrar_intersticial, &Campos::boolean) &&
      c.field(raiz, "primera_vez", "", d.primera_vez, &Campos::boolean) &&
      c.list(raiz, "photodata", orden,
             [&c](const json& v, const std::string& que, Entrada& e) {
               return leer_entrada(c, v, que, e);
             }) &&
      c.field(raiz, "nivel", "", d.nivel, &Campos::integer) &&
      c.field(raiz, "monedas", "", d.monedas, &Campos::integer) &&
      c.list(raiz, "ruta_fotos", d.ruta_fotos, texto) &&
      c.list(raiz, "indices_revelar", d.indices_revelar, entero) &&
      c.list(raiz, "letras_insertadas_en_casillas", d.letras_insertadas_en_casillas,
             [&c](const json& v, const std::string& que, EntradaCasilla& e) {
               return leer_casilla(c, v, que, e);
             }) &&
      c.list(raiz, "posibles_letras", d.posibles_letras, texto) &&
      c.list(raiz, "letras_removidas_de_letras", d.letras_removidas_de_letras, entero);
  if (!ok) return std::nullopt;
  d.photodata = Photodata(std::move(orden));
  return d;
}

}  // namespace

void DatosCbor::encode(const Datos& datos, std::vector<std::uint8_t>& out) {
  // The flag is needed besides the address test: before the first encode the kept order has no
  // block, and a record without one would match it although nothing has been encoded yet.
  if (!cache_valid_ || !cached_order_.same_block(datos.photodata)) {
    // to_cbor appends to the vector, so the old bytes have to go first.
    cached_order_bytes_.clear();
    json::to_cbor(to_json(datos.photodata), cached_order_bytes_);
    // Keeping the order, and not just its address, holds the block alive, so a new block can't
    // turn up at the same address and pass for the old one.
    cached_order_ = datos.photodata;
    cache_valid_ = true;
  }
  // The small keys are encoded as a map of their own, whose header then counts one more pair:
  // the order's key and its kept bytes, appended.
  const json resto = to_json_sin_photodata(datos);
  const std::size_t pares = resto.size() + 1;
  static_assert(sizeof(std::uint8_t) == 1);
  // Emptied before the append below, so that the map's header is the byte at index 0.
  out.clear();
  out.reserve(cached_order_bytes_.size() + 512);
  json::to_cbor(resto, out);
  // CBOR puts a map's pair count in its first byte while it is below 24. Nine small keys give
  // 0xA9, and the order makes it ten, 0xAA. From 24 pairs on the header takes more bytes and this
  // patch would no longer hold.
  out[0] = static_cast<std::uint8_t>(0xA0 + pares);  // a map of fewer than 24 pairs
  // A key must be followed directly by its value. The order lands last in the map, which is
  // harmless because fields are read by name.
  json::to_cbor(json("photodata"), out);
  out.insert(out.end(), cached_order_bytes_.begin(), cached_order_bytes_.end());
}

std::vector<std::uint8_t> DatosCbor::encode(const Datos& datos) {
  std::vector<std::uint8_t> out;
  encode(datos, out);
  return out;
}

DatosLeidos DatosCbor::decode(std::span<const std::uint8_t> bytes) {
  try {
    json raiz;
    LectorAcotado lector(raiz);
    // The final true demands that the input end with the value, so trailing bytes are refused too.
    if (!json::sax_parse(bytes.begin(), bytes.end(), &lector, json::input_format_t::cbor, true)) {
      return {std::nullopt, "the stored bytes are not one well-formed CBOR value"};
    }
    Campos campos;
    auto datos = leer_datos(campos, raiz);
    if (!datos) return {std::nullopt, campos.error()};
    // Runs last because the rules need a fully typed record; an empty text means that none is
    // broken.
    if (auto error = comprobar_datos(*datos); !error.empty())
      return {std::nullopt, std::move(error)};
    return {std::move(datos), {}};
  } catch (const std::exception& e) {
    // An exception thrown on the way, such as a failed allocation, becomes an error text like the
    // other refusals.
    return {std::nullopt, std::string("the stored bytes could not be read: ") + e.what()};
  }
}

}  // namespace pictolex
