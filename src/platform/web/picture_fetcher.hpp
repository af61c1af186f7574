// Fetches puzzle pictures from the page's server into the stored pictures folder, ahead of
// the levels that show them. Web build only.
#pragma once

#include <string>
#include <vector>

namespace platform::web {

class PictureFetcher {
 public:
  // `root` is the folder the resource paths are under (the assets' root).
  explicit PictureFetcher(std::string root);

  // Starts fetching each resource path, e.g. "assets/fotos/_12_3.webp", that is neither in
  // the folder yet nor on its way; each one that arrives is written there and stored. One
  // that does not arrive is asked for again, with a growing wait, until it does or another
  // call no longer names it, and at once when the network comes back.
  void fetch(const std::vector<std::string>& paths) const;

  // How many pictures have arrived since the page opened: a change means that a picture
  // which was missing at its last draw may be there now.
  [[nodiscard]] int arrived() const;

 private:
  std::string root_;
};

}  // namespace platform::web
