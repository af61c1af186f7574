// Reading the scenario runner's script text: lines no longer than a limit, and numbers as a
// script may write them. (Text echoed in a message goes through pictolex::imprimible.)
#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

namespace sim {

// The longest line a script may have; commands are a few words.
inline constexpr std::size_t kMaxLine = 4096;

enum class LineRead { line, end, too_long };

// The next line of `in` into `line`, without its end of line. Reads at most `max` + 1 bytes of
// it, so a longer line costs no more memory or time than the limit: it is reported as too_long
// and the rest of it is left unread.
[[nodiscard]] LineRead read_line(std::istream& in, std::string& line, std::size_t max = kMaxLine);

// A decimal number written whole: no trailing characters, and for a real number finite
// (neither "nan" nor "inf"). Real numbers are read without std::from_chars, which the web
// build's library lacks for them.
[[nodiscard]] std::optional<double> parse_real(const std::string& text);
[[nodiscard]] std::optional<std::size_t> parse_index(const std::string& text);

}  // namespace sim
