/*
 * The default constructor finds the resource root once, and relative resource paths are then
 * joined to it. The search climbs from the executable's folder, probing each level for the
 * catalog; on Android it is skipped and the root stays empty. Reads and messages both start from
 * that one stored string.
 */
#include "platform/assets.hpp"

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/resource_file.hpp"

namespace platform {

namespace {

constexpr std::string_view kMarker = "assets/catalog.tsv";
constexpr int kParentLevels = 3;
// The largest resource is the catalog, well under a megabyte; a size past this is no resource.
constexpr std::size_t kMaxAssetSize = 64 << 20;

std::string join(std::string_view dir, std::string_view relative) {
  // No slash may be added here: "assets/x" would become the absolute "/assets/x".
  if (dir.empty()) return std::string(relative);
  std::string out(dir);
  if (out.back() != '/' && out.back() != '\\') out += '/';
  out += relative;
  return out;
}

// "a/b/c/" -> "a/b/"; a root ("/") or a bare name has no parent.
std::optional<std::string> parent_of(std::string dir) {
  while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
  const auto cut = dir.find_last_of("/\\");
  if (cut == std::string::npos || dir.size() <= 1) return std::nullopt;
  // The separator is kept so that the parent of "/g" is "/" and not an empty string, which would
  // mean relative paths.
  return dir.substr(0, cut + 1);
}

std::string sdl_base_path() {
  char* base = SDL_GetBasePath();
  // An empty base skips the search, so the fallback is used.
  if (base == nullptr) return {};
  std::string out(base);
  SDL_free(base);
  return out;
}

std::string default_root() {
#if defined(__ANDROID__)
  // Resources live inside the package, where SDL resolves relative paths.
  return {};
#elif defined(PICTOLEX_SOURCE_TREE_ASSETS)
  return find_resource_root(sdl_base_path(), PICTOLEX_SOURCE_ROOT);
#else
  return find_resource_root(sdl_base_path(), "");
#endif
}

}  // namespace

std::string find_resource_root(std::string_view base_path, std::string_view fallback) {
  if (!base_path.empty()) {
    std::optional<std::string> dir = std::string(base_path);
    // Level 0 is the base itself, so at most four folders are probed: from "/g/build/bin/" these
    // are that one, "/g/build/", "/g/" and "/".
    for (int level = 0; level <= kParentLevels && dir; ++level) {
      if (opens(join(*dir, kMarker))) return *dir;
      dir = parent_of(*dir);
    }
  }
  return std::string(fallback);
}

std::string font_resource(std::string_view name) {
  std::string path = "assets/fonts/";
  path += name;
  path += ".ttf";
  return path;
}

Assets::Assets() : root_(default_root()) {}

Assets::Assets(std::string root) : root_(std::move(root)) {}

std::string Assets::full_path(std::string_view relative) const {
  return join(root_, relative);
}

std::optional<std::string> Assets::read(std::string_view relative) const {
  ResourceBytes file = read_resource(full_path(relative), kMaxAssetSize);
  if (!file.ok()) return std::nullopt;
  return std::move(file.bytes);
}

std::string Assets::root_folder() const {
#if defined(__ANDROID__)
  if (root_.empty()) return "the app's package";
#endif
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::absolute(root_.empty() ? "." : root_, ec);
  if (ec) return root_.empty() ? "the current folder" : root_;
  // Making "." absolute gives a path like "/g/."; normalising turns it into "/g/", and the last
  // slash is then dropped unless the path is just "/".
  std::string out = folder.lexically_normal().string();
  if (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

}  // namespace platform
