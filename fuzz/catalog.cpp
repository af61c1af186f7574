// The catalog reader on any text, and a catalog it accepts through the level order, the
// photo lists and the credits.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_support.hpp"
#include "model/catalogo.hpp"
#include "model/global.hpp"
#include "model/texto.hpp"

// Offers two small well-formed catalogs as seeds, then takes each input through the reader and, if
// accepted, on through the order and photo code, trapping on a broken rule so that the fuzzer
// reports a crash.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::write_seeds({
      fuzz::bytes_of("# id\tpoolId\tsolution\tcopyright1\tcopyright2\tcopyright3\tcopyright4\n"
                     "12\t1\tCAT\t\xC2\xA9 A\t\xC2\xA9 B\t\xC2\xA9 C\t\xC2\xA9 D\n"
                     "40\t2\tHOUSE\t\xC2\xA9 A\t\xC2\xA9 B\t\xC2\xA9 C\t\xC2\xA9 D\n"
                     "41\t2\tTREE\t\xC2\xA9 A\t\xC2\xA9 B\t\xC2\xA9 C\t\xC2\xA9 D\r\n"),
      fuzz::bytes_of("\xEF\xBB\xBF"
                     "7\t1\tABCDEFGH\t\xC2\xA9 x\t\xC2\xA9 y\t\xC2\xA9 z\t\xC2\xA9 w\n\n"),
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto leido =
      pictolex::leer_catalogo(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!leido.ok()) return 0;
  for (const auto& e : leido.entradas) {
    if (!pictolex::es_solucion(e.solution)) __builtin_trap();
  }
  // Both the number source and the last argument are constants, so neither varies between runs of
  // the same input.
  pictolex::Global global(
      leido.entradas, [] { return std::uint64_t{1}; }, std::uint64_t{1});
  const auto orden = global.nuevo_orden();
  if (orden.size() != leido.entradas.size()) __builtin_trap();
  // The cap keeps a large catalog quick: with 1000 entries, only the first 64 of the order have
  // their photos and credits built.
  for (std::size_t i = 0; i < orden.size() && i < 64; ++i) {
    for (const auto& ruta : global.lista_de_fotos(orden[i])) {
      (void)pictolex::Global::credito(ruta, orden[i]);
    }
  }
  return 0;
}
