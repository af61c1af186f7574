/*
 * Records each requested path and returns a new image holding it, repeats included.
 */
#include "support/fake_image_store.hpp"

namespace test_support {

std::shared_ptr<const engine::Image> FakeImageStore::load(const std::string& path) {
  loads_.push_back(path);
  return std::make_shared<FakeImage>(path);
}

}  // namespace test_support
