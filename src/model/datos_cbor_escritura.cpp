// The writing half of the record's one codec (the reading half is datos_cbor.cpp).
#include <cstdint>
#include <string_view>
#include <vector>

#include "model/datos_cbor.hpp"

namespace pictolex {

namespace {

// The writer of the same format: the smallest head for every length and integer, and each
// map's keys in byte order (which the files written so far have, so their bytes stay the same).
class Escritor {
 public:
  explicit Escritor(std::vector<std::uint8_t>& out) : out_(out) {}

  void mapa(std::size_t pares) { cabeza(5, pares); }
  void lista(std::size_t n) { cabeza(4, n); }
  void texto(std::string_view t) {
    cabeza(3, t.size());
    out_.insert(out_.end(), t.begin(), t.end());
  }
  void entero(std::int64_t v) {
    if (v >= 0) {
      cabeza(0, static_cast<std::uint64_t>(v));
    } else {
      cabeza(1, static_cast<std::uint64_t>(-(v + 1)));
    }
  }
  void boolean(bool b) { out_.push_back(b ? 0xF5 : 0xF4); }
  void clave(std::string_view k) { texto(k); }

  void textos(const std::vector<std::string>& v) {
    lista(v.size());
    for (const std::string& t : v) texto(t);
  }
  void enteros(const std::vector<std::int64_t>& v) {
    lista(v.size());
    for (const std::int64_t n : v) entero(n);
  }

  void entrada(const Entrada& e) {
    mapa(3 + e.copyright.size());
    for (std::size_t n = 0; n < e.copyright.size(); ++n) {
      clave(clave_copyright(n));
      texto(e.copyright[n].view());
    }
    clave("id");
    entero(e.id);
    clave("poolId");
    entero(e.pool_id);
    clave("solution");
    texto(e.solution);
  }

  void casilla(const EntradaCasilla& c) {
    mapa(c.indice_letra ? 4 : 3);
    clave("indice");
    entero(c.indice);
    if (c.indice_letra) {
      clave("indice_letra");
      entero(*c.indice_letra);
    }
    clave("l");
    texto(c.l);
    clave("tiene_letra_revelada");
    boolean(c.tiene_letra_revelada);
  }

  void orden(const Photodata& p) {
    lista(p.size());
    for (const Entrada& e : p.entries()) entrada(e);
  }

  // Every key but "photodata", in byte order, in a map that counts `mas` pairs more.
  void resto(const Datos& d, std::size_t mas) {
    mapa(9 + mas);
    clave("indices_revelar");
    enteros(d.indices_revelar);
    clave("letras_insertadas_en_casillas");
    lista(d.letras_insertadas_en_casillas.size());
    for (const EntradaCasilla& c : d.letras_insertadas_en_casillas) casilla(c);
    clave("letras_removidas_de_letras");
    enteros(d.letras_removidas_de_letras);
    clave("monedas");
    entero(d.monedas);
    clave("mostrar_intersticial");
    boolean(d.mostrar_intersticial);
    clave("nivel");
    entero(d.nivel);
    clave("posibles_letras");
    textos(d.posibles_letras);
    clave("primera_vez");
    boolean(d.primera_vez);
    clave("ruta_fotos");
    textos(d.ruta_fotos);
  }

 private:
  void cabeza(std::uint8_t tipo, std::uint64_t n) {
    const auto mayor = static_cast<std::uint8_t>(tipo << 5);
    if (n < 24) {
      out_.push_back(static_cast<std::uint8_t>(mayor | n));
      return;
    }
    const int bytes = n <= 0xFF ? 1 : n <= 0xFFFF ? 2 : n <= 0xFFFFFFFF ? 4 : 8;
    out_.push_back(static_cast<std::uint8_t>(mayor | (bytes == 1   ? 24
                                                      : bytes == 2 ? 25
                                                      : bytes == 4 ? 26
                                                                   : 27)));
    for (int i = bytes - 1; i >= 0; --i) out_.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
  }

  std::vector<std::uint8_t>& out_;
};

}  // namespace

void DatosCbor::encode(const Datos& datos, std::vector<std::uint8_t>& out) {
  if (!cache_valid_ || !cached_order_.same_block(datos.photodata)) {
    cached_order_bytes_.clear();
    Escritor(cached_order_bytes_).orden(datos.photodata);
    cached_from_ = 0;
    cached_size_ = cached_order_bytes_.size();
    cached_order_ = datos.photodata;
    cache_valid_ = true;
  }
  // The small keys first, in a map that counts one more pair: the order's key and its kept
  // bytes, appended. Consecutive saves so share one long unchanged end, which the sealed file
  // deflates only once.
  out.clear();
  const auto orden = orden_guardado();
  out.reserve(orden.size() + 512);
  Escritor escritor(out);
  escritor.resto(datos, 1);
  escritor.clave("photodata");
  out.insert(out.end(), orden.begin(), orden.end());
}

std::vector<std::uint8_t> DatosCbor::encode(const Datos& datos) {
  std::vector<std::uint8_t> out;
  encode(datos, out);
  return out;
}

void DatosCbor::conservar_orden(const Photodata& orden, std::span<const std::uint8_t> bytes) {
  cached_order_ = orden;
  cached_order_bytes_.assign(bytes.begin(), bytes.end());
  cached_from_ = 0;
  cached_size_ = bytes.size();
  cache_valid_ = true;
}

void DatosCbor::conservar_orden(const Photodata& orden, std::vector<std::uint8_t> payload,
                                std::size_t desde, std::size_t largo) {
  if (desde > payload.size() || largo > payload.size() - desde) {
    cache_valid_ = false;
    return;
  }
  cached_order_ = orden;
  cached_order_bytes_ = std::move(payload);
  cached_from_ = desde;
  cached_size_ = largo;
  cache_valid_ = true;
}

}  // namespace pictolex
