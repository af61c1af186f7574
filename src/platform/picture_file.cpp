/*
 * Loads a picture in steps that each can end with a reason instead of a surface: read the file,
 * check its header, decode, compare sizes.
 */
#include "platform/picture_file.hpp"

#include <SDL_image.h>

#include "platform/picture_header.hpp"
#include "platform/resource_file.hpp"

namespace platform {

LoadedPicture load_picture(const std::string& full_path) {
  const ResourceBytes file = read_resource(full_path, kMaxPictureFileSize);
  if (!file.ok()) return {nullptr, file.error};
  const PictureHeader header = read_picture_header(file.bytes);
  if (!header.ok()) return {nullptr, header.error};
  // The stream reads straight from file.bytes without copying, so the bytes must outlive it.
  SDL_RWops* rw = SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size()));
  if (rw == nullptr) return {nullptr, std::string("cannot be read (") + SDL_GetError() + ")"};
  // The decoder of the format the header names, never one guessed from the rest of the file.
  SurfaceHandle surface(header.format == PictureFormat::png ? IMG_LoadPNG_RW(rw)
                                                            : IMG_LoadWEBP_RW(rw));
  // The decoders leave the stream open; closing it here covers success and failure alike.
  SDL_RWclose(rw);
  if (!surface) {
    return {nullptr, std::string("cannot be decoded (") + IMG_GetError() + ")"};
  }
  // The limits were checked against the declared size, so a picture of any other size is refused.
  if (surface->w != header.width || surface->h != header.height) {
    return {nullptr, "decodes to another size than its header declares"};
  }
  return {std::move(surface), {}};
}

}  // namespace platform
