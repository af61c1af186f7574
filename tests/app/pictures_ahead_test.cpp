// Which pictures are fetched ahead: the current level's first, then the next ones', never
// past the end of the level order.
#include "app/pictures_ahead.hpp"

#include <gtest/gtest.h>

#include "game/datos_muestra.hpp"

namespace {

using pictolex::ruta_foto;

std::vector<std::string> fotos(std::initializer_list<std::int64_t> ids) {
  std::vector<std::string> out;
  for (const std::int64_t id : ids) {
    for (int n = 1; n <= 4; ++n) out.push_back(ruta_foto(id, n));
  }
  return out;
}

TEST(PicturesAhead, FromTheCurrentLevelToTheEndOfTheOrder) {
  struct Case {
    std::int64_t nivel;
    int levels;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases{
      {1, 3, fotos({12, 40, 41})},
      {2, 3, fotos({40, 41})},  // the order ends after level 3
      {3, 1, fotos({41})},
      {1, 0, {}},
      {4, 3, {}},  // past the last level (a new order is about to be drawn)
      {0, 3, {}},
  };
  const pictolex::Photodata order = pictolex::muestra::orden();
  for (const Case& c : cases) {
    EXPECT_EQ(app::pictures_ahead(order, c.nivel, c.levels), c.expected)
        << "level " << c.nivel << ", " << c.levels << " levels";
  }
}

}  // namespace
