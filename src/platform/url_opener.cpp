/*
 * Calls SDL_OpenURL; whether the address opened is not reported.
 */
#include "platform/url_opener.hpp"

#include <SDL.h>

namespace platform {

void SdlUrlOpener::open(const std::string& url) {
  SDL_OpenURL(url.c_str());
}

}  // namespace platform
