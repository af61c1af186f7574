/*
 * Works out a sound's length by walking the RIFF chunks: the format chunk gives the frame size and
 * rate, and the data chunk's size then gives the duration. Each refusal carries a reason worded to
 * follow a file's name. wav_length() reads the file and reduces any failure to 0 seconds.
 */
#include "platform/wav_length.hpp"

#include <cstdint>

#include "platform/little_endian.hpp"
#include "platform/resource_file.hpp"

namespace platform {

namespace {

WavHeader refused(std::string why) {
  return {0, std::move(why)};
}

}  // namespace

WavHeader read_wav_header(std::string_view b) {
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") {
    return refused("is not a WAV sound");
  }
  // The RIFF size leaves out its own 8-byte preamble. Adding it in 64 bits keeps a huge declared
  // size from wrapping round to a small one.
  const std::uint64_t declared = std::uint64_t{little_endian(b, 4, 4)} + 8;
  if (declared > b.size()) {
    return refused("is cut short: its header declares " + std::to_string(declared) +
                   " bytes, the file has " + std::to_string(b.size()));
  }
  std::uint32_t channels = 0, rate = 0, bits = 0, block = 0;
  bool have_format = false;
  // Stops at the declared end, so bytes after it are ignored.
  for (std::size_t at = 12; at + 8 <= declared;) {
    const std::string_view id = b.substr(at, 4);
    const std::uint64_t size = little_endian(b, at + 4, 4);
    const std::size_t body = at + 8;
    if (body + size > declared) {
      return refused("is cut short: its \"" + std::string(id) + "\" chunk runs past the end");
    }
    if (id == "fmt ") {
      if (size < 16) return refused("has a format chunk too short to describe its samples");
      const std::uint32_t tag = little_endian(b, body, 2);
      constexpr std::uint32_t kPcm = 1, kExtensible = 0xFFFE;
      if (tag != kPcm && tag != kExtensible) return refused("is not plain PCM samples");
      channels = little_endian(b, body + 2, 2);
      rate = little_endian(b, body + 4, 4);
      block = little_endian(b, body + 12, 2);
      bits = little_endian(b, body + 14, 2);
      // Also ensures that block and rate are not zero before the divisions below; 16-bit stereo
      // must have a block of 4.
      if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000 ||
          (bits != 8 && bits != 16 && bits != 24 && bits != 32) || block != channels * bits / 8) {
        return refused("has a format the game does not play (" + std::to_string(channels) +
                       " channels, " + std::to_string(rate) + " Hz, " + std::to_string(bits) +
                       " bits)");
      }
      have_format = true;
    } else if (id == "data") {
      if (!have_format) return refused("has its samples before their format");
      if (size == 0 || size % block != 0) {
        return refused(size == 0 ? "is a sound of no length"
                                 : "holds a part of a sample frame at its end");
      }
      // With 4-byte frames at 44100 Hz, 176400 bytes are 44100 frames, or one second.
      return {static_cast<double>(size / block) / rate, {}};
    }
    // A 5-byte chunk therefore advances 14: 8 of header, 5 of body, 1 of padding.
    at = body + size + (size & 1);  // chunks are padded to an even length
  }
  return refused(have_format ? "has no samples" : "has no format chunk");
}

double wav_length(const Assets& assets, const std::string& path) {
  const ResourceBytes file = read_resource(assets.full_path(path), kMaxSoundFileSize);
  if (!file.ok()) return 0;
  return read_wav_header(file.bytes).seconds;
}

}  // namespace platform
