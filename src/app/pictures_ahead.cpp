/*
 * Turns the 1-based level into an index and lists pictures 1 to 4 of each level in range: level 5
 * with three levels covers indexes 4 to 6.
 */
#include "app/pictures_ahead.hpp"

#include <cstddef>

namespace app {

std::vector<std::string> pictures_ahead(const pictolex::Photodata& order, std::int64_t nivel,
                                        int levels) {
  std::vector<std::string> out;
  // Tested before the conversion below, where level 0 would wrap to a huge index.
  if (nivel < 1 || levels < 1) return out;
  const auto first = static_cast<std::size_t>(nivel - 1);
  for (std::size_t i = first; i < order.size() && i < first + static_cast<std::size_t>(levels);
       ++i) {
    for (int n = 1; n <= 4; ++n) out.push_back(pictolex::ruta_foto(order[i].id, n));
  }
  return out;
}

}  // namespace app
