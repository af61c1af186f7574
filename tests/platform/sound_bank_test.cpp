/*
 * Checks that the silent bank and the mixer bank give the same length for the same sound, and what
 * each does with sounds it cannot read. Most tests write WAV files into a temporary root and ask
 * both banks through the same asset path; the last one walks the sounds shipped in the source
 * tree. The mixer bank needs the runtime's audio to be open, which the fixture or a local headless
 * Runtime provides.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "platform/mixer_sound_bank.hpp"
#include "platform/silent_sound_bank.hpp"
#include "platform_fixture.hpp"

namespace {

struct WavCase {
  const char* name;
  int rate;
  int channels;
  int bits;
  // Sample frames, one sample per channel each, so the length is frames / rate whatever the
  // channel count.
  std::uint32_t frames;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of its raw bytes.
void PrintTo(const WavCase& c, std::ostream* os) {
  *os << c.name;
}

class SoundLength : public platform_test::PlatformTest,
                    public ::testing::WithParamInterface<WavCase> {};

// The game waits for sounds to end, so the headless and the real bank must agree exactly.
TEST_P(SoundLength, BothBanksReportTheSamplesLength) {
  const WavCase& c = GetParam();
  platform_test::write_wav(root_.file("assets/sonidos/s.wav"), c.rate, c.channels, c.bits,
                           c.frames);
  // The cast avoids integer division: 22057 frames at 44100 Hz must give about 0.50016 s, not 0.
  const double expected = static_cast<double>(c.frames) / c.rate;

  platform::SilentSoundBank silent(assets_);
  EXPECT_DOUBLE_EQ(silent.length("assets/sonidos/s.wav"), expected);

#if defined(__EMSCRIPTEN__)
  GTEST_SKIP() << "the web build's SDL has no threads, so outside a browser no audio device opens";
#endif
  ASSERT_TRUE(runtime_.has_audio()) << "the dummy audio driver should always open";
  platform::MixerSoundBank mixer(assets_);
  EXPECT_DOUBLE_EQ(mixer.length("assets/sonidos/s.wav"), expected) << "one way to the length";
  // Nothing is asserted about playing; the call only has to return normally.
  mixer.play("assets/sonidos/s.wav", "SonidoClic");
}

// The odd counts catch rounding to whole blocks or milliseconds: 88201 stereo frames last just
// over 2 s, and a single frame about 23 microseconds. The names become part of the test names, so
// they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Formats, SoundLength,
                         ::testing::Values(WavCase{"mono16_44k", 44100, 1, 16, 22050 + 7},
                                           WavCase{"stereo16_44k", 44100, 2, 16, 44100 * 2 + 1},
                                           WavCase{"mono16_22k", 22050, 1, 16, 11025},
                                           WavCase{"mono8_44k", 44100, 1, 8, 4410},
                                           WavCase{"one_sample", 44100, 1, 16, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

using SoundBankTest = platform_test::PlatformTest;

TEST_F(SoundBankTest, MissingOrBrokenSoundsHaveNoLengthAndPlaySilently) {
  // Carries the RIFF and WAVE marks, but only four bytes follow them, too few for even one chunk
  // header.
  platform_test::write_file(root_.file("assets/sonidos/broken.wav"), "RIFF....WAVEjunk");
  platform::SilentSoundBank silent(assets_);
  platform::MixerSoundBank mixer(assets_);
  for (const char* path : {"assets/sonidos/missing.wav", "assets/sonidos/broken.wav"}) {
    EXPECT_EQ(silent.length(path), 0) << path;
    EXPECT_EQ(mixer.length(path), 0) << path;
    silent.play(path, "SonidoError");
    mixer.play(path, "SonidoError");
  }
}

TEST_F(SoundBankTest, SilentBankRecordsPlaysByElementName) {
  platform_test::write_wav(root_.file("assets/sonidos/a.wav"), 44100, 1, 16, 100);
  platform::SilentSoundBank silent(assets_);
  silent.play("assets/sonidos/a.wav", "SonidoClic");
  silent.play("assets/sonidos/a.wav", "SonidoArpa");
  EXPECT_EQ(silent.played(), (std::vector<std::string>{"SonidoClic", "SonidoArpa"}));
  silent.clear_played();
  EXPECT_TRUE(silent.played().empty());
}

TEST_F(SoundBankTest, LengthIsReadOnceAndKept) {
  const auto file = root_.file("assets/sonidos/a.wav");
  platform_test::write_wav(file, 44100, 1, 16, 4410);
  platform::SilentSoundBank silent(assets_);
  platform::MixerSoundBank mixer(assets_);
  EXPECT_DOUBLE_EQ(silent.length("assets/sonidos/a.wav"), 0.1);
  EXPECT_NEAR(mixer.length("assets/sonidos/a.wav"), 0.1, 1e-9);
  // With the file gone, the second round of answers can only come from what each bank kept: 4410 /
  // 44100 = 0.1 s.
  std::filesystem::remove(file);
  EXPECT_DOUBLE_EQ(silent.length("assets/sonidos/a.wav"), 0.1);
  EXPECT_NEAR(mixer.length("assets/sonidos/a.wav"), 0.1, 1e-9);
}

// The game's own sounds, wherever they are shipped: both banks must agree on each of them.
TEST(ShippedSounds, BothBanksAgreeOnEveryShippedSound) {
  // Declared before the banks so that it is destroyed after them, as locals are destroyed in
  // reverse order.
  const platform::Runtime runtime(platform::Runtime::Mode::headless);
  const std::filesystem::path dir = std::filesystem::path(PICTOLEX_SOURCE_ROOT) / "assets/sonidos";
  if (!std::filesystem::exists(dir)) GTEST_SKIP() << "no sounds shipped yet";
  const platform::Assets assets(PICTOLEX_SOURCE_ROOT);
  platform::SilentSoundBank silent(assets);
  platform::MixerSoundBank mixer(assets);
  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".wav") continue;
    const std::string path = "assets/sonidos/" + entry.path().filename().string();
    EXPECT_GT(silent.length(path), 0) << path;
    // The tolerance is one sample at 44100 Hz, about 23 microseconds.
    EXPECT_NEAR(mixer.length(path), silent.length(path), 1.0 / 44100) << path;
    ++checked;
  }
  // Without this, a folder holding no .wav file would pass with nothing compared.
  EXPECT_GT(checked, 0);
}

}  // namespace
