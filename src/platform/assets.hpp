// The game's resource root and reading files under it (through SDL, which on Android reads
// relative paths from inside the package).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The first of `base_path` and up to three of its parents that holds "assets/catalog.tsv";
// else `fallback`. An empty result means "relative paths", which is what Android wants.
[[nodiscard]] std::string find_resource_root(std::string_view base_path, std::string_view fallback);

// The resource path of a font by its name, e.g. "assets/fonts/body.ttf" for "body".
[[nodiscard]] std::string font_resource(std::string_view name);

class Assets {
 public:
  // The resource root of this build: found beside the executable, else the source tree the
  // game was built from (desktop only), else relative.
  Assets();
  // A fixed root, e.g. a test's temporary directory. Empty means relative paths.
  explicit Assets(std::string root);

  [[nodiscard]] const std::string& root() const { return root_; }
  // The root for a message: the folder as an absolute path (the current one for relative
  // paths), or the app's package on Android.
  [[nodiscard]] std::string root_folder() const;
  // The path SDL opens for a resource path such as "assets/catalog.tsv".
  [[nodiscard]] std::string full_path(std::string_view relative) const;
  // The whole file, or nothing when it cannot be opened or read.
  [[nodiscard]] std::optional<std::string> read(std::string_view relative) const;

 private:
  std::string root_;
};

}  // namespace platform
