#include "app/sim/script_text.hpp"

#include <charconv>
#include <cmath>
#include <locale>
#include <sstream>

namespace sim {

std::optional<double> parse_real(const std::string& text) {
  if (text.empty() || text.size() > 64) return std::nullopt;
  // Plain decimal notation only: the web build's C++ library would read "0x10" as hexadecimal.
  if (text.find_first_not_of("0123456789+-.eE") != std::string::npos) return std::nullopt;
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  double value = 0;
  in >> value;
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

std::string printable(std::string_view text, std::size_t max) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    const std::size_t width = b >= 0x20 && b < 0x7F ? 1 : 4;
    if (out.size() + width > max) {
      out += "...";
      break;
    }
    if (width == 1) {
      out += c;
    } else {
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 0xF];
    }
  }
  return out;
}

}  // namespace sim
