/*
 * Both directions restart one shared tween from a fixed end, whatever the current opacity; the
 * node must outlive a running fade.
 */
#include "engine/fade.hpp"

namespace engine {

Fade::Fade(Scheduler& scheduler, Node& node, double seconds)
    : node_(&node), seconds_(seconds), tween_(scheduler) {}

void Fade::in() {
  tween_.start([this](float o) { node_->set_opacity(o); }, 0, 1, seconds_);
}

void Fade::out() {
  tween_.start([this](float o) { node_->set_opacity(o); }, 1, 0, seconds_);
}

}  // namespace engine
