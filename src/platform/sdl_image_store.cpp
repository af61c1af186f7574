/*
 * Hands out images that carry nothing but their path, keeps a short queue of paths to prefetch,
 * and measures a picture by decoding it.
 */
#include "platform/sdl_image_store.hpp"

#include "platform/picture_file.hpp"

namespace platform {

namespace {
class PathImage final : public engine::Image {
 public:
  explicit PathImage(std::string path) : path_(std::move(path)) {}
  [[nodiscard]] const std::string& path() const override { return path_; }

 private:
  std::string path_;
};
}  // namespace

std::shared_ptr<const engine::Image> SdlImageStore::load(const std::string& path) {
  return std::make_shared<const PathImage>(path);
}

void SdlImageStore::prefetch(const std::string& path) {
  // A level's pictures are asked for together; more than a few queued are stale already.
  constexpr std::size_t kMostPending = 8;
  // One path is added per call, so testing for equality is enough to hold the limit: a ninth
  // request drops the first and keeps the latest eight.
  if (pending_.size() == kMostPending) pending_.pop_front();
  pending_.push_back(path);
}

// A queued empty path would look the same as an empty queue; prefetch_pending tells them apart.
std::string SdlImageStore::next_prefetch() {
  if (pending_.empty()) return {};
  std::string path = std::move(pending_.front());
  pending_.pop_front();
  return path;
}

std::optional<ImageSize> decode_image_size(const Assets& assets, const std::string& path) {
  const LoadedPicture picture = load_picture(assets.full_path(path));
  const SurfaceHandle& surface = picture.surface;
  if (!surface) return std::nullopt;
  return ImageSize{surface->w, surface->h};
}

}  // namespace platform
