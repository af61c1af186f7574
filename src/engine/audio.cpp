/*
 * Plays sounds and clips against the scheduler's clock and signals when they end. A sound sets one
 * timer for its length, while the animation player keeps a ticker and works out the progress of
 * its current clip from the start time.
 */
#include "engine/audio.hpp"

#include <algorithm>
#include <utility>

namespace engine {

// The length is looked up with the member path_, which is declared before length_, because the
// parameter has been moved from by then.
Sound::Sound(std::string name, Context& context, std::string path)
    : Node(std::move(name)),
      context_(&context),
      path_(std::move(path)),
      length_(context.sounds.length(path_)) {}

void Sound::play() {
  context_->sounds.play(path_, name());
  context_->scheduler.after(lifetime(), length_, [this] { finished_.emit(); });
}

AnimationPlayer::AnimationPlayer(std::string name, Scheduler& scheduler)
    : Node(std::move(name)), scheduler_(&scheduler) {
  scheduler.add_ticker(
      lifetime(), [this](double) { tick(); },
      [this] { return current_.empty() ? Scheduler::kNever : scheduler_->now(); });
}

void AnimationPlayer::add_clip(const std::string& name, Clip clip) {
  clips_.emplace_back(name, std::move(clip));
}

void AnimationPlayer::play(const std::string& name) {
  const auto it =
      std::find_if(clips_.begin(), clips_.end(), [&](const auto& c) { return c.first == name; });
  // An unknown name leaves the running clip untouched; a known one replaces it without its reset
  // or its finished signal.
  if (it == clips_.end()) return;
  current_ = name;
  started_ = scheduler_->now();
  it->second.apply(0);
}

void AnimationPlayer::tick() {
  if (current_.empty()) return;
  const auto it = std::find_if(clips_.begin(), clips_.end(),
                               [&](const auto& c) { return c.first == current_; });
  // The search cannot fail: play() accepts only names it has found, and clips are not removed.
  const Clip& clip = it->second;
  const double t = clip.duration <= 0 ? 1 : (scheduler_->now() - started_) / clip.duration;
  // The same tolerance as tweens: summed frame times fall a hair short of the end.
  if (t < 1 - 1e-9) {
    clip.apply(static_cast<float>(t));
    return;
  }
  clip.apply(1);  // a clip without a reset must still end in its final state
  if (clip.reset) clip.reset();
  // The name is cleared before the signal, so a listener may call play() and have its new clip
  // kept.
  const std::string done = std::exchange(current_, {});
  finished_.emit(done);
}

}  // namespace engine
