// Starts SDL and its image, font and mixer libraries for the life of the object, in either
// windowed mode or headless mode (dummy video and audio drivers, never touching a display).
#pragma once

namespace platform {

// Opens the audio device the way the game plays its sounds (SDL_mixer with its channels);
// false when there is none. Each open is ended by one Mix_CloseAudio.
[[nodiscard]] bool open_audio();

class Runtime {
 public:
  enum class Mode { windowed, headless };

  // Throws std::runtime_error when SDL itself cannot start; a missing audio device is not an
  // error (sounds then stay silent but still know their lengths).
  explicit Runtime(Mode mode);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  [[nodiscard]] Mode mode() const { return mode_; }
  [[nodiscard]] bool has_audio() const { return audio_open_; }

 private:
  Mode mode_;
  bool audio_open_ = false;
};

// A file-size limit (ulimit -f) then makes a write too big fail as an ordinary write error,
// told in the banner, instead of ending the process with SIGXFSZ. Once, at the top of main.
void ignore_file_size_signal();

}  // namespace platform
