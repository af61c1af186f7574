// The game's rules and timings, each named once; the model, the screens and the tests use these.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pictolex::reglas {

// The board.
inline constexpr std::size_t kLetras = 12;      // letter buttons of every level
inline constexpr std::size_t kFotos = 4;        // photos of every level
inline constexpr std::size_t kLargoMinimo = 3;  // letters of the shortest answer
inline constexpr std::size_t kLargoMaximo = 8;  // and of the longest

// Coins.
inline constexpr std::int64_t kMonedasIniciales = 400;
inline constexpr std::int64_t kRecompensa = 4;    // for every solved level
inline constexpr std::int64_t kPrecioLetra = 60;  // for one revealed letter
// No purse holds more: payouts stop there, and a stored record holding more is not one of ours.
inline constexpr std::int64_t kMonedasMaximas = 1'000'000'000;

// The purse after a payout, kept within its bound.
[[nodiscard]] constexpr std::int64_t con_pago(std::int64_t monedas, std::int64_t pago) {
  return monedas >= kMonedasMaximas - pago ? kMonedasMaximas : monedas + pago;
}

// Times, in seconds.
inline constexpr double kEsperaTrasSonido = 0.5;     // after a sound, before the step it leads to
inline constexpr double kFundido = 0.25;             // every fade, in or out
inline constexpr double kEntrar = 0.1;               // a letter's pop into its box
inline constexpr float kEscalaEntrar = 0.3f;         // the size the pop starts from
inline constexpr double kEsperaMasAplicaciones = 3;  // before the menu's buttons work again
inline constexpr double kReintentoAnuncio = 8;       // before a failed advert load is retried

// A failed advert load is tried again for these error codes only; any other ends the requests
// of that kind for the run.
inline constexpr bool se_reintenta(int error_code) {
  return error_code == 0 || error_code == 2 || error_code == 3;
}

// A revealed letter's colour, as red, green and blue.
inline constexpr std::uint32_t kColorRevelada = 0x81C784;

}  // namespace pictolex::reglas
