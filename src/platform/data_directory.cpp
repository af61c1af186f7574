#include "platform/data_directory.hpp"

#include <SDL.h>

#include <string>

namespace platform {

std::filesystem::path data_directory() {
  char* path = SDL_GetPrefPath("Tolvane", "Pictolex");
  if (path == nullptr) return {};
  // SDL reports UTF-8; say so, so that systems with other narrow encodings convert correctly.
  const std::u8string text(reinterpret_cast<const char8_t*>(path));
  SDL_free(path);
  return std::filesystem::path(text);
}

}  // namespace platform
