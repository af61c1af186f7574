/*
 * Reads script lines and numbers strictly: a number counts only when the whole text is one. Lines
 * are taken straight from the stream's buffer, byte by byte, which is what lets the limit stop a
 * long one early.
 */
#include "app/sim/script_text.hpp"

#include <charconv>
#include <cmath>
#include <locale>
#include <sstream>

namespace sim {

LineRead read_line(std::istream& in, std::string& line, std::size_t max) {
  line.clear();
  std::streambuf* buf = in.rdbuf();
  if (buf == nullptr || !in.good()) return LineRead::end;
  using traits = std::char_traits<char>;
  for (;;) {
    const traits::int_type c = buf->sbumpc();
    if (traits::eq_int_type(c, traits::eof())) {
      // sbumpc leaves the stream's state alone, so the end is recorded here. A last line without a
      // newline is returned first, and the next call returns end.
      in.setstate(std::ios::eofbit);
      return line.empty() ? LineRead::end : LineRead::line;
    }
    if (traits::to_char_type(c) == '\n') return LineRead::line;
    // Tested before adding, so a line of exactly max bytes still passes.
    if (line.size() == max) return LineRead::too_long;
    line += traits::to_char_type(c);
  }
}

std::optional<double> parse_real(const std::string& text) {
  if (text.empty() || text.size() > 64) return std::nullopt;
  // Plain decimal notation only: the web build's C++ library would read "0x10" as hexadecimal.
  if (text.find_first_not_of("0123456789+-.eE") != std::string::npos) return std::nullopt;
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  double value = 0;
  in >> value;
  // "1-2" gets through the character test above and is refused here.
  if (in.fail() || in.peek() != std::char_traits<char>::eof()) return std::nullopt;
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<std::size_t> parse_index(const std::string& text) {
  std::size_t value = 0;
  const auto* end = text.data() + text.size();
  const auto [p, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || p != end) return std::nullopt;
  return value;
}

}  // namespace sim
