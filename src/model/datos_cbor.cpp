#include "model/datos_cbor.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <limits>
#include <string_view>
#include <utility>

#include "model/comprobar_datos.hpp"
#include "model/texto.hpp"

namespace pictolex {

namespace {

// The record nests three deep (record, array, entry); anything much deeper is not one, and
// refusing it early keeps the recursive reader's stack small whatever the bytes.
constexpr int kProfundidadMaxima = 8;

// Why a value was refused, kept cheap until a message is needed: the failing value's kind
// and where it sits, put into words only when the record turns out to be refused.
struct Falta {
  enum class Tipo { ninguna, clave, boolean, entero, entero64, texto, utf8, lista, mapa };
  Tipo tipo = Tipo::ninguna;
  std::string_view lista;  // the list's key, when the value sits in a list
  std::size_t indice = 0;
  std::string_view clave;  // the key: the missing one, or the one whose value is wrong
  bool en_lista = false;
  bool dentro = false;  // the key belongs to an element of the list, not to the list itself

  [[nodiscard]] bool hay() const { return tipo != Tipo::ninguna; }
  // Built by appending: g++ 12 warns falsely (-Wrestrict) on "..." + std::string at -O2.
  [[nodiscard]] std::string mensaje() const {
    std::string out;
    const auto citar = [&out](std::string_view v) {
      out += '"';
      out += v;
      out += '"';
    };
    if (en_lista) {
      citar(lista);
      out += '[';
      out += std::to_string(indice);
      out += ']';
      if (dentro) out += ": ";
    }
    if (tipo == Tipo::clave) {
      out += "missing key ";
      citar(clave);
      return out;
    }
    if (dentro || !en_lista) citar(clave);
    switch (tipo) {
      case Tipo::ninguna:
      case Tipo::clave:
        break;
      case Tipo::boolean:
        out += " must be a boolean";
        break;
      case Tipo::entero:
        out += " must be an integer";
        break;
      case Tipo::entero64:
        out += " must be a 64-bit signed integer";
        break;
      case Tipo::texto:
        out += " must be a string";
        break;
      case Tipo::utf8:
        out += " must be UTF-8 text";
        break;
      case Tipo::lista:
        out += " must be an array";
        break;
      case Tipo::mapa:
        out += " must be a map";
        break;
    }
    return out;
  }
};

// Whether s is UTF-8 text: runs of ASCII are passed over quickly, each other sequence checked
// on its own by the game's one UTF-8 reader.
bool utf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    // Eight bytes at a time while none has its high bit set.
    if (s.size() - i >= 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, s.data() + i, 8);
      if ((word & 0x8080808080808080ULL) == 0) {
        i += 8;
        continue;
      }
    }
    const auto b = static_cast<std::uint8_t>(s[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    const std::size_t largo = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
    if (!puntos_de_codigo(s.substr(i, largo))) return false;
    i += largo;
  }
  return true;
}

// A strict reader of one CBOR value, decoding straight into the record's typed fields. Bytes
// that are not exactly one well-formed value (cut short, trailing, tagged, nested too deep,
// a key that is not text) make `roto` true; a well-formed value of the wrong kind is a Falta.
class Lector {
 public:
  explicit Lector(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  [[nodiscard]] bool roto() const { return roto_; }
  [[nodiscard]] bool al_final() const { return pos_ == bytes_.size(); }
  [[nodiscard]] std::size_t posicion() const { return pos_; }
  [[nodiscard]] std::size_t quedan() const { return bytes_.size() - pos_; }

  struct Cabeza {
    std::uint8_t mayor = 0;
    std::uint64_t valor = 0;  // the argument: a length, a number or a simple value
    bool indefinida = false;
    std::uint8_t menor = 0;
  };

  // The next item's head, or false (and roto) at the end or on a malformed head.
  bool cabeza(Cabeza& c) {
    if (pos_ >= bytes_.size()) return romper();
    const std::uint8_t b = bytes_[pos_++];
    c.mayor = static_cast<std::uint8_t>(b >> 5);
    c.menor = static_cast<std::uint8_t>(b & 0x1F);
    c.indefinida = false;
    c.valor = 0;
    if (c.menor < 24) {
      c.valor = c.menor;
    } else if (c.menor <= 27) {
      const std::size_t n = std::size_t{1} << (c.menor - 24);
      if (bytes_.size() - pos_ < n) return romper();
      for (std::size_t i = 0; i < n; ++i) c.valor = (c.valor << 8) | bytes_[pos_++];
    } else if (c.menor == 31 && (c.mayor >= 2 && c.mayor <= 5)) {
      c.indefinida = true;
    } else {
      return romper();
    }
    if (c.mayor == 6) return romper();  // tags are not part of the record
    if (c.mayor == 7) {
      // false, true, null and the three float sizes; nothing else stands alone.
      const bool simple = c.menor >= 20 && c.menor <= 22;
      const bool flotante = c.menor >= 25 && c.menor <= 27;
      if (!simple && !flotante) return romper();
    }
    return true;
  }

  // True (and consumed) when the next byte ends an indefinite container.
  bool fin_indefinido() {
    if (pos_ < bytes_.size() && bytes_[pos_] == 0xFF) {
      ++pos_;
      return true;
    }
    return false;
  }

  // The rest of a string whose head was read: definite, or chunks of its own major type.
  bool cadena(const Cabeza& c, std::string* out) {
    if (out) out->clear();
    if (!c.indefinida) return trozo(c.valor, out);
    while (!fin_indefinido()) {
      Cabeza t;
      if (!cabeza(t) || t.mayor != c.mayor || t.indefinida || !trozo(t.valor, out)) {
        return romper();
      }
    }
    return true;
  }

  // Skips the rest of the value whose head was read.
  bool saltar(const Cabeza& c, int profundidad) {
    switch (c.mayor) {
      case 0:
      case 1:
      case 7:
        return true;
      case 2:
      case 3:
        return cadena(c, nullptr);
      case 4:
      case 5: {
        if (profundidad >= kProfundidadMaxima) return romper();
        const std::uint64_t por_elemento = c.mayor == 5 ? 2 : 1;
        for (std::uint64_t i = 0; c.indefinida || i < c.valor; ++i) {
          if (c.indefinida && fin_indefinido()) return true;
          for (std::uint64_t k = 0; k < por_elemento; ++k) {
            Cabeza e;
            if (!cabeza(e)) return false;
            if (c.mayor == 5 && k == 0 && e.mayor != 3) return romper();
            if (!saltar(e, profundidad + 1)) return false;
          }
        }
        return true;
      }
      default:
        return romper();
    }
  }

  // Elements of a container: call before each; false when it has no more.
  bool otro(const Cabeza& c, std::uint64_t& i) {
    if (roto_) return false;
    if (c.indefinida) return !fin_indefinido();
    return i++ < c.valor;
  }

  // A map's key: must be text.
  // A definite-length string's bytes where they lie, without a copy.
  bool vista(const Cabeza& c, std::string_view& out) {
    if (c.indefinida || bytes_.size() - pos_ < c.valor) return romper();
    out = std::string_view(reinterpret_cast<const char*>(bytes_.data() + pos_), c.valor);
    pos_ += c.valor;
    return true;
  }

  bool clave(std::string& out) {
    Cabeza k;
    if (!cabeza(k)) return false;
    if (k.mayor != 3) return romper();
    return cadena(k, &out);
  }

 private:
  bool romper() {
    roto_ = true;
    return false;
  }
  bool trozo(std::uint64_t n, std::string* out) {
    if (bytes_.size() - pos_ < n) return romper();
    if (out) out->append(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
    pos_ += n;
    return true;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  bool roto_ = false;
};

// Reads the record's fields from the reader; the first refusal in the record's key order wins.
class LectorDatos {
 public:
  explicit LectorDatos(Lector& l) : l_(l) {}

  // Returns false only when the bytes are malformed; a refusal is left in `falta`.
  bool datos(Datos& d, Falta& falta, std::size_t& orden_desde, std::size_t& orden_hasta) {
    Lector::Cabeza raiz;
    if (!l_.cabeza(raiz)) return false;
    if (raiz.mayor != 5) {
      valor_raiz_ = true;
      return l_.saltar(raiz, 0);
    }
    // One slot per key, in the order refusals are reported.
    static constexpr std::array<std::string_view, 10> kClaves{"mostrar_intersticial",
                                                              "primera_vez",
                                                              "photodata",
                                                              "nivel",
                                                              "monedas",
                                                              "ruta_fotos",
                                                              "indices_revelar",
                                                              "letras_insertadas_en_casillas",
                                                              "posibles_letras",
                                                              "letras_removidas_de_letras"};
    std::array<Falta, kClaves.size()> faltas;
    for (std::size_t k = 0; k < kClaves.size(); ++k)
      faltas[k] = {Falta::Tipo::clave, {}, 0, kClaves[k]};
    std::vector<Entrada> orden;
    std::string clave;
    std::uint64_t i = 0;
    while (l_.otro(raiz, i)) {
      if (!l_.clave(clave)) return false;
      const auto it = std::find(kClaves.begin(), kClaves.end(), clave);
      if (it == kClaves.end()) {
        Lector::Cabeza v;
        if (!l_.cabeza(v) || !l_.saltar(v, 1)) return false;
        continue;
      }
      const auto k = static_cast<std::size_t>(it - kClaves.begin());
      Falta& f = faltas[k];
      f = {};
      f.clave = kClaves[k];
      switch (k) {
        case 0:
          if (!boolean(d.mostrar_intersticial, f)) return false;
          break;
        case 1:
          if (!boolean(d.primera_vez, f)) return false;
          break;
        case 2:
          orden_desde = l_.posicion();
          if (!lista(orden, f, &LectorDatos::entrada)) return false;
          orden_hasta = l_.posicion();
          break;
        case 3:
          if (!entero(d.nivel, f)) return false;
          break;
        case 4:
          if (!entero(d.monedas, f)) return false;
          break;
        case 5:
          if (!lista(d.ruta_fotos, f, &LectorDatos::texto)) return false;
          break;
        case 6:
          if (!lista(d.indices_revelar, f, &LectorDatos::entero)) return false;
          break;
        case 7:
          if (!lista(d.letras_insertadas_en_casillas, f, &LectorDatos::casilla)) return false;
          break;
        case 8:
          if (!lista(d.posibles_letras, f, &LectorDatos::texto)) return false;
          break;
        case 9:
          if (!lista(d.letras_removidas_de_letras, f, &LectorDatos::entero)) return false;
          break;
        default:
          break;
      }
    }
    if (l_.roto()) return false;
    for (const Falta& f : faltas) {
      if (f.hay()) {
        falta = f;
        return true;
      }
    }
    d.photodata = Photodata(std::move(orden));
    return true;
  }

  // Whether the stored value was something other than a map.
  [[nodiscard]] bool valor_raiz() const { return valor_raiz_; }

 private:
  // Each reader below consumes one whole value. A value of the wrong kind is skipped and
  // noted in f (when f has nothing yet); false means the bytes are malformed.
  bool refusal(const Lector::Cabeza& c, Falta& f, Falta::Tipo tipo) {
    if (!f.hay()) f.tipo = tipo;
    return l_.saltar(c, profundidad_);
  }

  bool boolean(bool& out, Falta& f) {
    Lector::Cabeza c;
    if (!l_.cabeza(c)) return false;
    if (c.mayor != 7 || (c.menor != 20 && c.menor != 21))
      return refusal(c, f, Falta::Tipo::boolean);
    out = c.menor == 21;
    return true;
  }

  bool entero(std::int64_t& out, Falta& f) {
    Lector::Cabeza c;
    if (!l_.cabeza(c)) return false;
    if (c.mayor != 0 && c.mayor != 1) return refusal(c, f, Falta::Tipo::entero);
    if (c.valor > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      return refusal(c, f, Falta::Tipo::entero64);
    }
    const auto v = static_cast<std::int64_t>(c.valor);
    out = c.mayor == 0 ? v : -1 - v;
    return true;
  }

  bool texto(std::string& out, Falta& f) {
    Lector::Cabeza c;
    if (!l_.cabeza(c)) return false;
    if (c.mayor != 3) return refusal(c, f, Falta::Tipo::texto);
    if (!l_.cadena(c, &out)) return false;
    // The record is shown as JSON by the tools, and its texts are drawn on screen.
    if (!utf8(out) && !f.hay()) f.tipo = Falta::Tipo::utf8;
    return true;
  }

  template <typename T>
  bool lista(std::vector<T>& out, Falta& f, bool (LectorDatos::*cada)(T&, Falta&)) {
    Lector::Cabeza c;
    if (!l_.cabeza(c)) return false;
    if (c.mayor != 4) return refusal(c, f, Falta::Tipo::lista);
    if (profundidad_ + 1 > kProfundidadMaxima) return false;
    ++profundidad_;
    out.clear();
    // Every element takes a byte at least, so the bytes left bound what a count may claim.
    if (!c.indefinida)
      out.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(c.valor, l_.quedan())));
    std::uint64_t i = 0;
    while (l_.otro(c, i)) {
      T item{};
      Falta g;
      if (!(this->*cada)(item, g)) return false;
      if (g.hay() && !f.hay()) {
        const std::string_view nombre = f.clave;  // the caller named the list
        f = g;
        f.en_lista = true;
        f.lista = nombre;
        f.indice = out.size();
      }
      out.push_back(std::move(item));
    }
    --profundidad_;
    return !l_.roto();
  }

  // A map of known keys, each read by `leer(key index, f)`; `claves` in refusal order.
  template <std::size_t N, typename Leer>
  bool mapa(Falta& f, const std::array<std::string_view, N>& claves, std::array<bool, N> opcional,
            Leer leer) {
    Lector::Cabeza c;
    if (!l_.cabeza(c)) return false;
    if (c.mayor != 5) return refusal(c, f, Falta::Tipo::mapa);
    if (profundidad_ + 1 > kProfundidadMaxima) return false;
    ++profundidad_;
    // The keys seen, and the first refusal by key order; most maps hold their keys in that
    // order, so the next one expected is tried first.
    std::array<bool, N> vista{};
    std::size_t falla = N;
    Falta falta;
    std::string clave;
    std::size_t siguiente = 0;
    std::uint64_t i = 0;
    while (l_.otro(c, i)) {
      if (!l_.clave(clave)) return false;
      std::size_t k = siguiente < N && claves[siguiente] == clave
                          ? siguiente
                          : static_cast<std::size_t>(
                                std::find(claves.begin(), claves.end(), clave) - claves.begin());
      if (k == N) {
        Lector::Cabeza v;
        if (!l_.cabeza(v) || !l_.saltar(v, profundidad_)) return false;
        continue;
      }
      siguiente = k + 1;
      vista[k] = true;
      Falta g;
      g.clave = claves[k];
      if (!leer(k, g)) return false;
      // A later value under the same key replaces the earlier one, refusal and all.
      if (falla == k) falla = N;
      if (g.hay() && k < falla) {
        falla = k;
        falta = g;
      }
    }
    --profundidad_;
    if (l_.roto()) return false;
    for (std::size_t k = 0; k < N && k < falla; ++k) {
      if (!vista[k] && !opcional[k]) {
        f = {Falta::Tipo::clave, {}, 0, claves[k]};
        f.dentro = true;
        return true;
      }
    }
    if (falla < N) {
      f = falta;
      f.dentro = true;
    }
    return true;
  }

  bool entrada(Entrada& e, Falta& f) {
    static constexpr std::array<std::string_view, 7> kClaves{
        "id", "poolId", "solution", "copyright1", "copyright2", "copyright3", "copyright4"};
    return mapa(f, kClaves, {}, [&](std::size_t k, Falta& g) {
      if (k == 0) return entero(e.id, g);
      if (k == 1) return entero(e.pool_id, g);
      if (k == 2) return texto(e.solution, g);
      return texto(e.copyright[k - 3], g);
    });
  }

  // A text of which the record holds many copies (a credit line): read into one buffer and
  // kept once per distinct text for the whole read.
  bool texto(TextoCompartido& out, Falta& f) {
    Lector::Cabeza c;
    if (!l_.cabeza(c)) return false;
    if (c.mayor != 3) return refusal(c, f, Falta::Tipo::texto);
    std::string_view v;
    if (c.indefinida) {
      if (!l_.cadena(c, &leido_)) return false;
      v = leido_;
    } else if (!l_.vista(c, v)) {
      return false;
    }
    // Only well-formed texts are kept, so one seen before needs no second look.
    if (const TextoCompartido* visto = textos_.buscar(v)) {
      out = *visto;
      return true;
    }
    if (!utf8(v)) {
      if (!f.hay()) f.tipo = Falta::Tipo::utf8;
      out = TextoCompartido(v);
      return true;
    }
    out = textos_.de(v);
    return true;
  }

  bool casilla(EntradaCasilla& e, Falta& f) {
    static constexpr std::array<std::string_view, 4> kClaves{"indice", "l", "tiene_letra_revelada",
                                                             "indice_letra"};
    return mapa(f, kClaves, {false, false, false, true}, [&](std::size_t k, Falta& g) {
      if (k == 0) return entero(e.indice, g);
      if (k == 1) return texto(e.l, g);
      if (k == 2) return boolean(e.tiene_letra_revelada, g);
      std::int64_t indice_letra = 0;
      if (!entero(indice_letra, g)) return false;
      e.indice_letra = indice_letra;
      return true;
    });
  }

 private:
  Lector& l_;
  int profundidad_ = 1;
  bool valor_raiz_ = false;
  std::string leido_;  // a shared text sent in pieces, joined here
  Textos textos_;
};

}  // namespace

DatosLeidos DatosCbor::decode(std::span<const std::uint8_t> bytes) {
  try {
    Lector lector(bytes);
    LectorDatos campos(lector);
    Datos datos;
    Falta falta;
    std::size_t desde = 0, hasta = 0;
    if (!campos.datos(datos, falta, desde, hasta) || !lector.al_final()) {
      return {std::nullopt, "the stored bytes are not one well-formed CBOR value"};
    }
    if (campos.valor_raiz()) return {std::nullopt, "the stored value must be a map"};
    if (falta.hay()) return {std::nullopt, falta.mensaje()};
    if (auto error = comprobar_datos(datos); !error.empty()) {
      return {std::nullopt, std::move(error)};
    }
    DatosLeidos leido{std::move(datos), {}};
    leido.orden = {desde, hasta - desde};
    return leido;
  } catch (const std::exception& e) {
    return {std::nullopt, std::string("the stored bytes could not be read: ") + e.what()};
  }
}

}  // namespace pictolex
