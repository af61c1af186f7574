#include "platform/assets.hpp"

#include <SDL.h>

#include <memory>

namespace platform {

namespace {

constexpr std::string_view kMarker = "assets/catalog.tsv";
constexpr int kParentLevels = 3;
// The largest resource is the catalog, well under a megabyte; a size past this is no resource
// (a folder in its place reports one, for instance).
constexpr Sint64 kMaxAssetSize = 64 << 20;

std::string join(std::string_view dir, std::string_view relative) {
  if (dir.empty()) return std::string(relative);
  std::string out(dir);
  if (out.back() != '/' && out.back() != '\\') out += '/';
  out += relative;
  return out;
}

bool file_exists(const std::string& path) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (rw == nullptr) return false;
  SDL_RWclose(rw);
  return true;
}

// "a/b/c/" -> "a/b/"; a root ("/") or a bare name has no parent.
std::optional<std::string> parent_of(std::string dir) {
  while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
  const auto cut = dir.find_last_of("/\\");
  if (cut == std::string::npos || dir.size() <= 1) return std::nullopt;
  return dir.substr(0, cut + 1);
}

std::string sdl_base_path() {
  char* base = SDL_GetBasePath();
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
    for (int level = 0; level <= kParentLevels && dir; ++level) {
      if (file_exists(join(*dir, kMarker))) return *dir;
      dir = parent_of(*dir);
    }
  }
  return std::string(fallback);
}

Assets::Assets() : root_(default_root()) {}

Assets::Assets(std::string root) : root_(std::move(root)) {}

std::string Assets::full_path(std::string_view relative) const {
  return join(root_, relative);
}

std::optional<std::string> Assets::read(std::string_view relative) const {
  const std::unique_ptr<SDL_RWops, int (*)(SDL_RWops*)> rw(
      SDL_RWFromFile(full_path(relative).c_str(), "rb"), SDL_RWclose);
  if (!rw) return std::nullopt;
  std::string out;
  const Sint64 size = SDL_RWsize(rw.get());
  if (size > kMaxAssetSize) return std::nullopt;
  if (size > 0) out.reserve(static_cast<std::size_t>(size));
  // Read to the end rather than trusting the size: some streams cannot report one.
  char buffer[16384];
  for (;;) {
    SDL_ClearError();
    const std::size_t got = SDL_RWread(rw.get(), buffer, 1, sizeof buffer);
    if (got == 0) break;
    out.append(buffer, got);
    if (static_cast<Sint64>(out.size()) > kMaxAssetSize) return std::nullopt;
  }
  // SDL tells the end of the file from a read error only through its error text.
  if (*SDL_GetError() != '\0') return std::nullopt;
  return out;
}

}  // namespace platform
