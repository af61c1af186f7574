#include "platform/wav_length.hpp"

#include <SDL.h>

namespace platform {

double wav_length(const Assets& assets, const std::string& path) {
  SDL_RWops* rw = SDL_RWFromFile(assets.full_path(path).c_str(), "rb");
  if (rw == nullptr) return 0;
  SDL_AudioSpec wav{};
  Uint8* buffer = nullptr;
  Uint32 bytes = 0;
  if (SDL_LoadWAV_RW(rw, 1, &wav, &buffer, &bytes) == nullptr) return 0;
  SDL_FreeWAV(buffer);
  const unsigned frame_bytes = SDL_AUDIO_BITSIZE(wav.format) / 8u * wav.channels;
  if (frame_bytes == 0 || wav.freq <= 0) return 0;
  return static_cast<double>(bytes / frame_bytes) / wav.freq;
}

}  // namespace platform
