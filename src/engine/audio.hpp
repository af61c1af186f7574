// A sound element: plays one sound by path and reports `finished` after the sound's length.
#pragma once

#include <string>

#include "engine/context.hpp"
#include "engine/node.hpp"
#include "engine/signal.hpp"

namespace engine {

class Sound : public Node {
 public:
  Sound(std::string name, Context& context, std::string path);

  void play();
  // Seconds, from the sound's samples.
  [[nodiscard]] double length() const { return length_; }
  [[nodiscard]] const std::string& path() const { return path_; }
  [[nodiscard]] Sink<> finished() { return Sink<>(finished_); }

 private:
  Context* context_;
  std::string path_;
  double length_;
  Signal<> finished_;
};

// Named clips, each a function of progress 0..1 applied every frame and a reset at the end.
class AnimationPlayer : public Node {
 public:
  struct Clip {
    double duration = 0;
    std::function<void(float t)> apply;
    std::function<void()> reset;
  };

  AnimationPlayer(std::string name, Scheduler& scheduler);

  void add_clip(const std::string& name, Clip clip);
  void play(const std::string& name);
  [[nodiscard]] bool is_playing() const { return !current_.empty(); }
  [[nodiscard]] const std::string& current() const { return current_; }
  [[nodiscard]] Sink<std::string> animation_finished() { return Sink<std::string>(finished_); }

 private:
  void tick();
  Scheduler* scheduler_;
  std::vector<std::pair<std::string, Clip>> clips_;
  std::string current_;
  double started_ = 0;
  Signal<std::string> finished_;
};

}  // namespace engine
