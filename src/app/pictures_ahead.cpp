#include "app/pictures_ahead.hpp"

#include <cstddef>

namespace app {

std::vector<std::string> pictures_ahead(const pictolex::Datos& datos, int levels) {
  std::vector<std::string> out;
  if (datos.nivel < 1 || levels < 1) return out;
  const auto first = static_cast<std::size_t>(datos.nivel - 1);
  for (std::size_t i = first;
       i < datos.photodata.size() && i < first + static_cast<std::size_t>(levels); ++i) {
    for (int n = 1; n <= 4; ++n) out.push_back(pictolex::ruta_foto(datos.photodata[i].id, n));
  }
  return out;
}

}  // namespace app
