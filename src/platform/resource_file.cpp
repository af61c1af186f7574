#include "platform/resource_file.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/unique_fd.hpp"

namespace platform {

namespace {

std::string too_large(std::size_t max_size) {
  return "is larger than " + std::to_string(max_size) + " bytes";
}

std::string because(const char* what, int err) {
  return std::string(what) + " (" + std::strerror(err) + ")";
}

// On Android a relative path names a file inside the package, which only SDL can read and
// which holds no FIFOs or devices.
[[maybe_unused]] bool inside_package(const std::string& path) {
#if defined(__ANDROID__)
  return path.empty() || path[0] != '/';
#else
  (void)path;
  return false;
#endif
}

ResourceBytes read_through_sdl(const std::string& path, std::size_t max_size) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (rw == nullptr) return {{}, std::string("cannot be opened (") + SDL_GetError() + ")"};
  ResourceBytes out;
  char buffer[16384];
  for (;;) {
    SDL_ClearError();
    const std::size_t got = SDL_RWread(rw, buffer, 1, sizeof buffer);
    if (got == 0) break;
    if (out.bytes.size() + got > max_size) {
      SDL_RWclose(rw);
      return {{}, too_large(max_size)};
    }
    out.bytes.append(buffer, got);
  }
  // SDL tells the end of the file from a read error only through its error text.
  if (*SDL_GetError() != '\0') out = {{}, std::string("cannot be read (") + SDL_GetError() + ")"};
  SDL_RWclose(rw);
  return out;
}

// O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
int open_nonblocking(const std::string& path) {
  return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

}  // namespace

ResourceBytes read_resource(const std::string& path, std::size_t max_size) {
  if (inside_package(path)) return read_through_sdl(path, max_size);
  const UniqueFd fd(open_nonblocking(path));
  if (fd.get() < 0) return {{}, because("cannot be opened", errno)};
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return {{}, because("cannot be examined", errno)};
  if (!S_ISREG(st.st_mode)) return {{}, "is not a regular file"};
  if (st.st_size < 0 || static_cast<std::size_t>(st.st_size) > max_size) {
    return {{}, too_large(max_size)};
  }
  ResourceBytes out;
  out.bytes.reserve(static_cast<std::size_t>(st.st_size));
  // Read to the end rather than trusting the size: the file may grow while it is read.
  char buffer[16384];
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return {{}, because("cannot be read", errno)};
    if (got == 0) break;
    if (out.bytes.size() + static_cast<std::size_t>(got) > max_size) {
      return {{}, too_large(max_size)};
    }
    out.bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return out;
}

bool opens(const std::string& path) {
  if (inside_package(path)) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (rw == nullptr) return false;
    SDL_RWclose(rw);
    return true;
  }
  const UniqueFd fd(open_nonblocking(path));
  return fd.get() >= 0;
}

}  // namespace platform
