// Reading the scenario runner's script text: numbers as a script may write them, and any
// text from a script made safe to echo in a message.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace sim {

// The longest line a script may have; commands are a few words.
inline constexpr std::size_t kMaxLine = 4096;

// A decimal number written whole: no trailing characters, and for a real number finite
// (neither "nan" nor "inf"). Real numbers are read without std::from_chars, which the web
// build's library lacks for them.
[[nodiscard]] std::optional<double> parse_real(const std::string& text);
[[nodiscard]] std::optional<std::size_t> parse_index(const std::string& text);

// At most `max` characters of text for a message: control bytes and bytes that are not
// printable ASCII written as \xNN, the rest cut with "...".
[[nodiscard]] std::string printable(std::string_view text, std::size_t max = 200);

}  // namespace sim
