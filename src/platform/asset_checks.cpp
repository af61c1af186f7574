/*
 * Goes through the listed resources in order and stops at the first failure, whose reason is
 * worded to follow the file's name in one sentence. Pictures are left to the picture loader; other
 * files are read into memory first, and SDL then parses that same buffer. An empty string means
 * usable all the way up.
 */
#include "platform/asset_checks.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/picture_file.hpp"
#include "platform/resource_file.hpp"
#include "platform/sdl_handles.hpp"
#include "platform/wav_length.hpp"

namespace platform {

namespace {

bool ends_with(const std::string& s, const char* tail) {
  const std::string t(tail);
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// Why the file is not usable, or "". Every kind is read as a regular file first, so a FIFO
// in a resource's place is refused at once instead of hanging the start.
std::string problem(const std::string& full) {
  if (ends_with(full, ".png") || ends_with(full, ".webp")) return load_picture(full).error;
  const bool font = ends_with(full, ".ttf");
  const ResourceBytes file = read_resource(full, font ? kMaxFontFileSize : kMaxSoundFileSize);
  if (!file.ok()) return file.error;
  SDL_RWops* rw = SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size()));
  if (rw == nullptr) return std::string("cannot be read (") + SDL_GetError() + ")";
  if (font) {
    // The 1 hands rw to the font, which closes it even when opening fails. The font goes on
    // reading from file.bytes, so the handle is declared after them and destroyed before them.
    const FontHandle handle(TTF_OpenFontRW(rw, 1, 24));
    if (!handle) return std::string("is not a usable font (") + TTF_GetError() + ")";
    if (TTF_GlyphIsProvided32(handle.get(), 'A') == 0) return "has no letters";
    return {};
  }
  if (ends_with(full, ".wav")) {
    if (const WavHeader header = read_wav_header(file.bytes); !header.ok()) {
      // Only SDL_LoadWAV_RW takes rw over, so a return before that call has to close it.
      SDL_RWclose(rw);
      return header.error;
    }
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
  // Any other extension is only checked for being readable within the sound size limit.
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
