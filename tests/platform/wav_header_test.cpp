// A sound's header is held against the file: a file cut short, or one whose header lies about
// its samples, is refused, as is anything but PCM samples.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/wav_length.hpp"

namespace {

using platform::read_wav_header;

std::string le(std::uint32_t v, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>(v >> (8 * i) & 0xFF);
  return out;
}

// A mono 16-bit WAV at 44100 Hz holding `frames` frames, its header declaring `declared` bytes
// of samples.
std::string wav(std::uint32_t frames, std::uint32_t declared, std::uint32_t tag = 1) {
  const std::string fmt =
      le(tag, 2) + le(1, 2) + le(44100, 4) + le(88200, 4) + le(2, 2) + le(16, 2);
  const std::string body = "WAVEfmt " + le(16, 4) + fmt + "data" + le(declared, 4) +
                           std::string(static_cast<std::size_t>(frames) * 2, '\0');
  return "RIFF" + le(static_cast<std::uint32_t>(body.size()), 4) + body;
}

TEST(WavHeader, GivesTheLengthOfAWholeFile) {
  const auto h = read_wav_header(wav(22050, 44100));
  ASSERT_TRUE(h.ok()) << h.error;
  EXPECT_DOUBLE_EQ(h.seconds, 0.5);
}

TEST(WavHeader, RefusesWhatItCannotPlayInFull) {
  const std::string whole = wav(22050, 44100);
  struct Case {
    const char* name;
    std::string bytes;
    const char* error;
  };
  const Case cases[] = {
      {"cut to 60 bytes", whole.substr(0, 60), "cut short"},
      {"cut in its samples", whole.substr(0, whole.size() - 100), "cut short"},
      {"samples declared past the end", wav(100, 400), "runs past the end"},
      {"no samples", wav(0, 0), "no length"},
      {"half a frame", wav(100, 199), "part of a sample frame"},
      {"compressed", wav(100, 200, 2), "not plain PCM"},
      {"not a WAV", "RIFF\0\0\0\0AVI LIST", "not a WAV"},
      {"empty", "", "not a WAV"},
  };
  for (const auto& c : cases) {
    const auto h = read_wav_header(c.bytes);
    EXPECT_FALSE(h.ok()) << c.name;
    EXPECT_NE(h.error.find(c.error), std::string::npos) << c.name << ": " << h.error;
  }
}

}  // namespace
