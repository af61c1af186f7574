#include "platform/mixer_sound_bank.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <unordered_map>

#include "platform/resource_file.hpp"
#include "platform/runtime.hpp"
#include "platform/sdl_handles.hpp"
#include "platform/wav_length.hpp"

namespace platform {

namespace {
// Quiet this long before the device rests: during a run of taps it stays open, since opening
// it again takes a few tens of milliseconds.
constexpr double kQuietBeforeRest = 2.0;

double seconds_now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct DeviceFormat {
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  friend bool operator==(const DeviceFormat&, const DeviceFormat&) = default;
};

DeviceFormat device_format() {
  DeviceFormat s;
  if (Mix_QuerySpec(&s.frequency, &s.format, &s.channels) == 0) return {};
  return s;
}
}  // namespace

struct MixerSoundBank::Impl {
  struct Entry {
    ChunkHandle chunk;  // null without an audio device or for an unreadable file
    double length = 0;
  };

  Entry& entry(const std::string& path) {
    if (const auto it = entries.find(path); it != entries.end()) return it->second;
    wake();
    Entry e;
    // Read as the start-up check reads it: a regular file, its header telling the truth. The
    // length is the header's, as the headless bank finds it, so the window and the runner wait
    // for a sound alike whatever the device converts the samples to.
    const ResourceBytes file = read_resource(assets->full_path(path), kMaxSoundFileSize);
    const WavHeader header = file.ok() ? read_wav_header(file.bytes) : WavHeader{};
    if (file.ok() && header.ok()) {
      e.length = header.seconds;
      if (Mix_QuerySpec(nullptr, nullptr, nullptr) != 0) {
        SDL_RWops* rw = SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size()));
        if (rw != nullptr) e.chunk.reset(Mix_LoadWAV_RW(rw, 1));
        if (!e.chunk) e.length = 0;  // a sound that cannot play takes no time
      }
    }
    return entries.emplace(path, std::move(e)).first->second;
  }

  // Opens the device again after a rest. The samples were converted to the device's format
  // when loaded: should it come back with another, they are loaded again.
  void wake() {
    if (!resting) return;
    resting = false;
    if (!open_audio()) {
      has_device = false;
      return;
    }
    if (device_format() != format) {
      entries.clear();
      format = device_format();
    }
  }

  const Assets* assets;
  std::unordered_map<std::string, Entry> entries;
  DeviceFormat format = device_format();
  bool has_device = format != DeviceFormat{};
  bool resting = false;
  double quiet_from = 0;  // when the last sound started ends, on seconds_now()'s clock
};

MixerSoundBank::MixerSoundBank(const Assets& assets) : impl_(std::make_unique<Impl>()) {
  impl_->assets = &assets;
  impl_->quiet_from = seconds_now();
}

MixerSoundBank::~MixerSoundBank() = default;

double MixerSoundBank::length(const std::string& path) {
  return impl_->entry(path).length;
}

void MixerSoundBank::play(const std::string& path, const std::string& /*element*/) {
  impl_->wake();
  const Impl::Entry& e = impl_->entry(path);
  if (Mix_Chunk* chunk = e.chunk.get()) {
    Mix_PlayChannel(-1, chunk, 0);
    impl_->quiet_from = std::max(impl_->quiet_from, seconds_now() + e.length);
  }
}

void MixerSoundBank::pause() {
  if (Mix_QuerySpec(nullptr, nullptr, nullptr) != 0) Mix_Pause(-1);
}

void MixerSoundBank::resume() {
  if (Mix_QuerySpec(nullptr, nullptr, nullptr) != 0) Mix_Resume(-1);
}

double MixerSoundBank::rest() {
  if (!impl_->has_device || impl_->resting) return HUGE_VAL;
  const double left = impl_->quiet_from + kQuietBeforeRest - seconds_now();
  if (left > 0) return left;
  // A held sound (the window lost the focus) still counts as playing.
  if (Mix_Playing(-1) > 0) return kQuietBeforeRest;
  Mix_CloseAudio();
  impl_->resting = true;
  return HUGE_VAL;
}

}  // namespace platform
