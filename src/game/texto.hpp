// Checks of the text that enters from the catalog and the save file: letters and UTF-8.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace pictolex {

// True for a string of one upper-case ASCII letter, "A" to "Z".
[[nodiscard]] bool es_letra(std::string_view s);

// True for an answer: 3 to 8 upper-case ASCII letters.
[[nodiscard]] bool es_solucion(std::string_view s);

// The number of code points of well-formed UTF-8 text; none when it is not (overlong forms,
// surrogates and values past U+10FFFF included).
[[nodiscard]] std::optional<std::size_t> puntos_de_codigo(std::string_view s);

}  // namespace pictolex
