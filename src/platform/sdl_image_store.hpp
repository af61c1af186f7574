// Pictures by resource path for the toolkit: handles are made at once and decoded only when a
// canvas first draws them (each canvas keeps its own textures), so headless runs decode nothing.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "engine/canvas.hpp"
#include "platform/assets.hpp"

namespace platform {

class SdlImageStore final : public engine::ImageStore {
 public:
  [[nodiscard]] std::shared_ptr<const engine::Image> load(const std::string& path) override;
  // Queued here; the window's loop hands them to its canvas one at a time between frames.
  void prefetch(const std::string& path) override;
  // The oldest picture waiting to be prefetched, taken off the queue; empty when none.
  [[nodiscard]] std::string next_prefetch();
  [[nodiscard]] bool prefetch_pending() const { return !pending_.empty(); }

 private:
  std::deque<std::string> pending_;
};

struct ImageSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const ImageSize&, const ImageSize&) = default;
};

// Decodes the whole file (PNG or WebP) and reports its size; nothing when it cannot be decoded.
[[nodiscard]] std::optional<ImageSize> decode_image_size(const Assets& assets,
                                                         const std::string& path);

}  // namespace platform
