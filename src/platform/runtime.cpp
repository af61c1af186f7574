#include "platform/runtime.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <csignal>
#include <stdexcept>
#include <string>

namespace platform {

namespace {
constexpr int kMixFrequency = 44100;  // the rate the game's sounds are made at: no resampling
constexpr int kMixChannels = 16;      // short overlapping sounds, each on any free channel
}  // namespace

bool open_audio() {
  if (Mix_OpenAudio(kMixFrequency, AUDIO_S16SYS, 2, 1024) != 0) return false;
  Mix_AllocateChannels(kMixChannels);
  return true;
}

Runtime::Runtime(Mode mode) : mode_(mode) {
#if defined(__GLIBC__)
  // Pictures and textures are buffers of a megabyte or so, freed at every level. glibc would
  // raise its mapping threshold after the first such free and then keep them in the heap,
  // which never shrinks; a fixed threshold hands every one back to the system when freed.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  if (mode == Mode::headless) {
    // Explicit drivers, so a headless run never depends on the environment having a display.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  }
  // Android's back key arrives as SDL_SCANCODE_AC_BACK instead of closing the activity.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0) {
    throw std::runtime_error(std::string("SDL_Init failed: ") + SDL_GetError());
  }
  IMG_Init(IMG_INIT_PNG | IMG_INIT_WEBP);
  if (TTF_Init() != 0) {
    const std::string error = TTF_GetError();
    IMG_Quit();
    SDL_Quit();
    throw std::runtime_error("TTF_Init failed: " + error);
  }
  audio_open_ = open_audio();
}

Runtime::~Runtime() {
  // Closing an audio device the sound bank already let rest does nothing.
  if (audio_open_) Mix_CloseAudio();
  Mix_Quit();
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
}

void ignore_file_size_signal() {
#ifdef SIGXFSZ
  std::signal(SIGXFSZ, SIG_IGN);
#endif
}

}  // namespace platform
