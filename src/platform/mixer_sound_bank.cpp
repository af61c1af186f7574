#include "platform/mixer_sound_bank.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <unordered_map>

#include "platform/resource_file.hpp"
#include "platform/sdl_handles.hpp"
#include "platform/wav_length.hpp"

namespace platform {

struct MixerSoundBank::Impl {
  struct Entry {
    ChunkHandle chunk;  // null without an audio device or for an unreadable file
    double length = 0;
  };

  Entry& entry(const std::string& path) {
    if (const auto it = entries.find(path); it != entries.end()) return it->second;
    Entry e;
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0) {
      // Read as the start-up check reads it: a regular file, its header telling the truth.
      const ResourceBytes file = read_resource(assets->full_path(path), kMaxSoundFileSize);
      SDL_RWops* rw =
          file.ok() && read_wav_header(file.bytes).ok()
              ? SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size()))
              : nullptr;
      if (rw != nullptr) e.chunk.reset(Mix_LoadWAV_RW(rw, 1));
      // The chunk holds the samples converted to the device's format.
      const unsigned frame_bytes = SDL_AUDIO_BITSIZE(format) / 8u * static_cast<unsigned>(channels);
      if (e.chunk && frame_bytes > 0 && frequency > 0) {
        e.length = static_cast<double>(e.chunk->alen / frame_bytes) / frequency;
      }
    } else {
      e.length = wav_length(*assets, path);
    }
    return entries.emplace(path, std::move(e)).first->second;
  }

  const Assets* assets;
  std::unordered_map<std::string, Entry> entries;
};

MixerSoundBank::MixerSoundBank(const Assets& assets) : impl_(std::make_unique<Impl>()) {
  impl_->assets = &assets;
}

MixerSoundBank::~MixerSoundBank() = default;

double MixerSoundBank::length(const std::string& path) {
  return impl_->entry(path).length;
}

void MixerSoundBank::play(const std::string& path, const std::string& /*element*/) {
  if (Mix_Chunk* chunk = impl_->entry(path).chunk.get()) Mix_PlayChannel(-1, chunk, 0);
}

void MixerSoundBank::pause() {
  if (Mix_QuerySpec(nullptr, nullptr, nullptr) != 0) Mix_Pause(-1);
}

void MixerSoundBank::resume() {
  if (Mix_QuerySpec(nullptr, nullptr, nullptr) != 0) Mix_Resume(-1);
}

}  // namespace platform
