// The frame loop's platform as the window and the page have it: SDL's window, the mixer's
// sounds, the pictures decoded ahead and the ad simulator drawn over the game.
#pragma once

#include "app/frame_loop.hpp"
#include "platform/ad_simulator.hpp"
#include "platform/mixer_sound_bank.hpp"
#include "platform/sdl_image_store.hpp"
#include "platform/window.hpp"

namespace app {

class SdlLoopPlatform final : public LoopPlatform {
 public:
  // `ads` may be null: no adverts drawn over the game.
  SdlLoopPlatform(platform::Window& window, platform::MixerSoundBank& sounds,
                  platform::SdlImageStore& images, platform::AdSimulator* ads)
      : window_(&window), sounds_(&sounds), images_(&images), ads_(ads) {}

  [[nodiscard]] double now() override;
  [[nodiscard]] bool in_background() override { return window_->in_background(); }
  [[nodiscard]] engine::Canvas& canvas() override { return window_->canvas(); }
  void present(const std::function<void(engine::Canvas&)>& draw,
               const std::optional<engine::Rect>& damage) override {
    window_->present(draw, damage);
  }
  [[nodiscard]] bool prefetch_pending() override { return images_->prefetch_pending(); }
  void prefetch_one() override { window_->preload(images_->next_prefetch()); }
  void pause_sounds() override { sounds_->pause(); }
  void resume_sounds() override { sounds_->resume(); }
  [[nodiscard]] double rest_sounds() override { return sounds_->rest(); }
  [[nodiscard]] bool advert_back_key() override { return ads_ != nullptr && ads_->back_key(); }

 private:
  platform::Window* window_;
  platform::MixerSoundBank* sounds_;
  platform::SdlImageStore* images_;
  platform::AdSimulator* ads_;
};

}  // namespace app
