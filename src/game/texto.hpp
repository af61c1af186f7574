// Checks of the text that enters from the catalog and the save file: letters and UTF-8; and
// any such text made safe to show in a message.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pictolex {

// True for a string of one upper-case ASCII letter, "A" to "Z".
[[nodiscard]] bool es_letra(std::string_view s);

// True for an answer: 3 to 8 upper-case ASCII letters.
[[nodiscard]] bool es_solucion(std::string_view s);

// The number of code points of well-formed UTF-8 text; none when it is not (overlong forms,
// surrogates and values past U+10FFFF included).
[[nodiscard]] std::optional<std::size_t> puntos_de_codigo(std::string_view s);

// At most `max` bytes of text for a message: control characters (C0, C1, DEL, the marks that
// reverse the text's direction) and bytes that are not well-formed UTF-8 written as \xNN, the
// rest cut with "...".
[[nodiscard]] std::string imprimible(std::string_view s, std::size_t max = 200);

}  // namespace pictolex
