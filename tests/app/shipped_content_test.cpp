// The shipped catalog passes the game's own start-up checks, and every puzzle's four photos
// are there and decode at 512x512.
#include <gtest/gtest.h>

#include <set>

#include "app/catalog_file.hpp"
#include "model/datos.hpp"
#include "platform/assets.hpp"
#include "platform/runtime.hpp"
#include "platform/sdl_image_store.hpp"

namespace {

TEST(ShippedContent, CatalogLoadsAndEveryPhotoDecodesAt512By512) {
  const platform::Runtime runtime(platform::Runtime::Mode::headless);
  const platform::Assets assets(PICTOLEX_SOURCE_ROOT);
  const auto catalog = app::read_catalog(assets);
  ASSERT_TRUE(catalog.ok()) << catalog.error;
  ASSERT_EQ(catalog.entradas.size(), 1019u);
  std::set<std::int64_t> pools;
  for (const auto& e : catalog.entradas) pools.insert(e.pool_id);
  EXPECT_EQ(pools.size(), 157u);

  for (const auto& e : catalog.entradas) {
    for (int n = 1; n <= 4; ++n) {
      const std::string path = pictolex::ruta_foto(e.id, n);
      const auto size = platform::decode_image_size(assets, path);
      ASSERT_TRUE(size) << path << " is missing or does not decode";
      ASSERT_EQ(*size, (platform::ImageSize{512, 512})) << path;
    }
  }
}

}  // namespace
