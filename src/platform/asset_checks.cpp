#include "platform/asset_checks.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "platform/sdl_handles.hpp"

namespace platform {

namespace {

bool ends_with(const std::string& s, const char* tail) {
  const std::string t(tail);
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// Why the file is not usable, or "".
std::string problem(const std::string& full) {
  SDL_RWops* rw = SDL_RWFromFile(full.c_str(), "rb");
  if (rw == nullptr) return std::string("cannot be opened (") + SDL_GetError() + ")";
  if (ends_with(full, ".ttf")) {
    const FontHandle font(TTF_OpenFontRW(rw, 1, 24));
    if (!font) return std::string("is not a usable font (") + TTF_GetError() + ")";
    if (TTF_GlyphIsProvided32(font.get(), 'A') == 0) return "has no letters";
    return {};
  }
  if (ends_with(full, ".png") || ends_with(full, ".webp")) {
    const SurfaceHandle surface(IMG_Load_RW(rw, 1));
    if (!surface)
      return std::string("is not a picture the game can decode (") + IMG_GetError() + ")";
    return {};
  }
  if (ends_with(full, ".wav")) {
    SDL_AudioSpec format{};
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (SDL_LoadWAV_RW(rw, 1, &format, &buffer, &bytes) == nullptr) {
      return std::string("is not a sound the game can decode (") + SDL_GetError() + ")";
    }
    SDL_FreeWAV(buffer);
    if (bytes == 0) return "is a sound of no length";
    return {};
  }
  SDL_RWclose(rw);
  return {};
}

}  // namespace

std::string check_assets(const Assets& assets, const std::vector<std::string>& paths) {
  for (const auto& path : paths) {
    const std::string full = assets.full_path(path);
    if (const std::string p = problem(full); !p.empty()) {
      return "the game's file " + full + " " + p;
    }
  }
  return {};
}

}  // namespace platform
