#include "game/datos_cbor.hpp"

#include <algorithm>
#include <array>
#include <exception>
#include <limits>
#include <set>
#include <string_view>
#include <utility>

#include "game/texto.hpp"

namespace pictolex {

using nlohmann::json;

namespace {

constexpr std::size_t kLetras = 12;
constexpr std::size_t kFotos = 4;
// The record nests three deep (record, array, entry); anything much deeper is not one, and
// refusing it early keeps the recursive reader's stack small whatever the bytes.
constexpr int kProfundidadMaxima = 8;

// Builds the value tree like the library's own reader, but refuses deep nesting.
class LectorAcotado {
 public:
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
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
    return false;
  }

 private:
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
    const json* v = get(obj, key, donde);
    return v && (this->*reader)(*v, donde + "\"" + key + "\"", out);
  }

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
  bool kind(const std::string& que, const char* what) {
    fail(que + " must be " + what);
    return false;
  }
  std::string error_;
};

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
  const auto entero = [&c](const json& v, const std::string& que, std::int64_t& out) {
    return c.integer(v, que, out);
  };
  const auto texto = [&c](const json& v, const std::string& que, std::string& out) {
    return c.string(v, que, out);
  };
  std::vector<Entrada> orden;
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

// Built by appending: g++ 12 warns falsely (-Wrestrict) on "..." + std::string at -O2.
std::string posicion(const char* lista, std::size_t i) {
  std::string out(1, '"');
  out.append(lista).append("\"[").append(std::to_string(i)).append("]");
  return out;
}

// The rules of a level in play, for a record whose first set-up has been done.
std::string check_nivel(const Datos& d) {
  if (d.nivel < 1 || static_cast<std::uint64_t>(d.nivel) > d.photodata.size()) {
    return "\"nivel\" " + std::to_string(d.nivel) + " must lie between 1 and " +
           std::to_string(d.photodata.size()) + ", the length of \"photodata\"";
  }
  const Entrada& entrada = d.photodata[static_cast<std::size_t>(d.nivel - 1)];
  const auto largo = static_cast<std::int64_t>(entrada.solution.size());

  if (d.posibles_letras.size() != kLetras) return "\"posibles_letras\" must hold 12 letters";

  if (d.ruta_fotos.size() != kFotos) return "\"ruta_fotos\" must hold 4 paths";
  std::array<std::string, kFotos> esperadas;
  for (std::size_t n = 0; n < kFotos; ++n) esperadas[n] = ruta_foto(entrada.id, int(n) + 1);
  auto guardadas = d.ruta_fotos;
  std::sort(guardadas.begin(), guardadas.end());
  std::sort(esperadas.begin(), esperadas.end());
  if (!std::equal(guardadas.begin(), guardadas.end(), esperadas.begin())) {
    return "\"ruta_fotos\" must be the four photos of level " + std::to_string(d.nivel);
  }

  std::set<std::int64_t> ocultas;
  for (std::size_t i = 0; i < d.letras_removidas_de_letras.size(); ++i) {
    const auto indice = d.letras_removidas_de_letras[i];
    if (indice < 0 || indice >= std::int64_t(kLetras)) {
      return posicion("letras_removidas_de_letras", i) + " must be a letter button, 0 to 11";
    }
    if (!ocultas.insert(indice).second) {
      return posicion("letras_removidas_de_letras", i) + " repeats letter button " +
             std::to_string(indice);
    }
  }

  std::set<std::int64_t> llenas;
  std::set<std::int64_t> reveladas;
  std::set<std::int64_t> botones_usados;
  for (std::size_t i = 0; i < d.letras_insertadas_en_casillas.size(); ++i) {
    const EntradaCasilla& c = d.letras_insertadas_en_casillas[i];
    const std::string que = posicion("letras_insertadas_en_casillas", i);
    if (c.indice < 0 || c.indice >= largo) return que + ": \"indice\" is not a box of the answer";
    if (!llenas.insert(c.indice).second) {
      return que + ": box " + std::to_string(c.indice) + " has more than one entry";
    }
    const auto letra = entrada.solution.substr(static_cast<std::size_t>(c.indice), 1);
    if (c.tiene_letra_revelada) {
      if (c.indice_letra) return que + ": a revealed box must not have an \"indice_letra\"";
      if (c.l != letra) return que + ": a revealed box must hold the answer's letter";
      reveladas.insert(c.indice);
      continue;
    }
    if (!c.indice_letra) return que + ": a placed letter needs its \"indice_letra\"";
    const auto boton = *c.indice_letra;
    if (!ocultas.contains(boton)) {
      return que + ": letter button " + std::to_string(boton) +
             " must be hidden (in \"letras_removidas_de_letras\")";
    }
    if (!botones_usados.insert(boton).second) {
      return que + ": letter button " + std::to_string(boton) + " fills two boxes";
    }
    if (c.l != d.posibles_letras[static_cast<std::size_t>(boton)]) {
      return que + ": \"l\" must be the letter of button " + std::to_string(boton);
    }
  }
  if (d.letras_insertadas_en_casillas.size() != d.letras_removidas_de_letras.size()) {
    return "every box entry must account for one hidden letter button: " +
           std::to_string(d.letras_insertadas_en_casillas.size()) + " entries, " +
           std::to_string(d.letras_removidas_de_letras.size()) + " hidden buttons";
  }

  std::vector<int> veces(static_cast<std::size_t>(largo), 0);
  for (const auto p : reveladas) ++veces[static_cast<std::size_t>(p)];
  for (std::size_t i = 0; i < d.indices_revelar.size(); ++i) {
    const auto p = d.indices_revelar[i];
    if (p < 0 || p >= largo) return posicion("indices_revelar", i) + " is not a box of the answer";
    ++veces[static_cast<std::size_t>(p)];
  }
  for (std::size_t p = 0; p < veces.size(); ++p) {
    if (veces[p] != 1) {
      return "position " + std::to_string(p) +
             (veces[p] == 0 ? " is missing from" : " repeats in") +
             " \"indices_revelar\" and the revealed boxes";
    }
  }
  return {};
}

}  // namespace

std::string DatosCbor::check(const Datos& d) {
  for (std::size_t i = 0; i < d.photodata.size(); ++i) {
    if (!es_solucion(d.photodata[i].solution)) {
      return posicion("photodata", i) + ": \"solution\" must be 3 to 8 letters A to Z";
    }
  }
  for (std::size_t i = 0; i < d.posibles_letras.size(); ++i) {
    if (!es_letra(d.posibles_letras[i]))
      return posicion("posibles_letras", i) + " must be a letter";
  }
  for (std::size_t i = 0; i < d.letras_insertadas_en_casillas.size(); ++i) {
    if (!es_letra(d.letras_insertadas_en_casillas[i].l)) {
      return posicion("letras_insertadas_en_casillas", i) + ": \"l\" must be a letter";
    }
  }
  // Before the first set-up nothing but the kinds matters: that set-up writes every key.
  if (d.primera_vez) return {};
  return check_nivel(d);
}

void DatosCbor::encode(const Datos& datos, std::vector<std::uint8_t>& out) {
  if (!cache_valid_ || !cached_order_.same_block(datos.photodata)) {
    cached_order_bytes_.clear();
    json::to_cbor(to_json(datos.photodata), cached_order_bytes_);
    cached_order_ = datos.photodata;
    cache_valid_ = true;
  }
  // The small keys are encoded as a map of their own, whose header then counts one more pair:
  // the order's key and its kept bytes, appended.
  const json resto = to_json_sin_photodata(datos);
  const std::size_t pares = resto.size() + 1;
  static_assert(sizeof(std::uint8_t) == 1);
  out.clear();
  out.reserve(cached_order_bytes_.size() + 512);
  json::to_cbor(resto, out);
  out[0] = static_cast<std::uint8_t>(0xA0 + pares);  // a map of fewer than 24 pairs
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
    if (!json::sax_parse(bytes.begin(), bytes.end(), &lector, json::input_format_t::cbor, true)) {
      return {std::nullopt, "the stored bytes are not one well-formed CBOR value"};
    }
    Campos campos;
    auto datos = leer_datos(campos, raiz);
    if (!datos) return {std::nullopt, campos.error()};
    if (auto error = check(*datos); !error.empty()) return {std::nullopt, std::move(error)};
    return {std::move(datos), {}};
  } catch (const std::exception& e) {
    return {std::nullopt, std::string("the stored bytes could not be read: ") + e.what()};
  }
}

}  // namespace pictolex
