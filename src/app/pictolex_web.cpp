// pictolex-web: the game in a browser page, built as pictolex is from the same app::Session.
// The browser owns the loop and calls one frame at a time; the save (one tab at a time) and
// the pictures fetched so far live in the browser's IndexedDB; nothing quits (a page is
// closed, not ended).
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <cmath>

#include <iostream>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/catalog_file.hpp"
#include "app/frame_loop.hpp"
#include "app/pictures_ahead.hpp"
#include "app/required_assets.hpp"
#include "app/sdl_loop_platform.hpp"
#include "app/session.hpp"
#include "app/web/page_probe.hpp"
#include "build_settings.hpp"
#include "game/texto.hpp"
#include "platform/ad_simulator.hpp"
#include "platform/assets.hpp"
#include "platform/data_directory.hpp"
#include "platform/frame_clock.hpp"
#include "platform/mixer_sound_bank.hpp"
#include "platform/runtime.hpp"
#include "platform/sdl_image_store.hpp"
#include "platform/url_opener.hpp"
#include "platform/web/browser_save.hpp"
#include "platform/web/browser_settings.hpp"
#include "platform/web/browser_storage.hpp"
#include "platform/web/page.hpp"
#include "platform/web/picture_fetcher.hpp"
#include "platform/window.hpp"

namespace {

constexpr int kLevelsAhead = 3;  // the level in play and the next two
constexpr const char* kPicturesFolder = "/assets/fotos";

class WebGame {
 public:
  WebGame()
      : window_(assets_),
        sounds_(assets_),
        ads_(ad_options()),
        pictures_(assets_.root()),
        session_(session_parts()) {
    ads_.attach(session_.scheduler(), session_.overlay());
  }

  // The splash is on screen before anything slow runs: the catalog, the key, the pictures.
  // False when the game cannot start.
  bool start() {
    window_.present([&](engine::Canvas& canvas) { session_.stage().draw(canvas); });
    platform::web::page_ready();
    auto catalog = app::read_catalog(assets_);
    if (!catalog.ok()) {
      std::cerr << "pictolex: " << pictolex::imprimible(catalog.error, 1000) << '\n';
      return false;
    }
    if (const std::string missing = app::check_required_assets(assets_); !missing.empty()) {
      std::cerr << "pictolex: " << pictolex::imprimible(missing, 1000) << '\n';
      return false;
    }
    session_.iniciar(std::move(catalog.entradas));
    probe_.emplace(session_);
    loop_.emplace(session_, loop_platform_,
                  app::FrameLoop::Options{.stand_still_unfocused = false});
    SDL_AddEventWatch(&WebGame::on_event, this);
    return true;
  }

  void frame() {
    std::vector<platform::WindowEvent> events = window_.poll();
    // A back gesture is the game's back key; on the main menu it leaves, as a phone's root
    // screen does (Escape, a desktop's back key, never leaves the page).
    const int gestures = page_.take_backs();
    for (int i = 0; i < gestures; ++i) events.push_back({platform::WindowEvent::Kind::back});
    fetch_ahead();
    if (pictures_.arrived() != pictures_seen_) {
      // A picture drawn as a placeholder may be there now.
      pictures_seen_ = pictures_.arrived();
      window_.retry_missing_pictures();
      session_.stage().invalidate();
    }
    const app::FrameLoop::Outcome outcome = loop_->frame(events);
    if (gestures > 0) {
      if (outcome == app::FrameLoop::Outcome::leave) {
        page_.leave();
      } else {
        page_.keep_entry();
      }
    }
    sleep();
  }

  // Something the loop waits for happened: frames run again from the next one.
  void wake() {
    if (wake_timer_ != 0) {
      emscripten_clear_timeout(wake_timer_);
      wake_timer_ = 0;
    }
    if (!asleep_) return;
    asleep_ = false;
    emscripten_resume_main_loop();
  }

 private:
  // With nothing due before the next frame the browser stops calling; input, a picture, a
  // resize, the page shown again or the due time call again.
  void sleep() {
    const double seconds = loop_->sleep_for();
    if (seconds < 2 * app::FrameLoop::kFramePeriod) return;
    asleep_ = true;
    emscripten_pause_main_loop();
    if (!std::isinf(seconds)) {
      wake_timer_ = emscripten_set_timeout(
          [](void* game) {
            auto* g = static_cast<WebGame*>(game);
            g->wake_timer_ = 0;
            g->wake();
          },
          seconds * 1000, this);
    }
  }

  // SDL's events arrive from the page's own handlers: those the game reads wake the loop.
  static int on_event(void* game, SDL_Event* e) {
    if (e->type != SDL_MOUSEMOTION && e->type != SDL_FINGERMOTION) {
      static_cast<WebGame*>(game)->wake();
    }
    return 0;
  }

  // The save goes to the browser's store, the sound setting beside it.
  app::SessionParts session_parts() {
    app::SessionParts parts{sounds_,
                            images_,
                            ads_,
                            urls_,
                            platform::data_directory(),
                            build_settings::save_passphrase(),
                            platform::KdfCost::game(),
                            [] { return platform::time_seed(); },
                            std::nullopt,
                            build_settings::ajustes(),
                            {},
                            platform::web::stored_sound(),
                            [](bool on) { platform::web::store_sound(on); }};
    parts.save_bytes = [] { return std::make_unique<platform::web::BrowserSave>(); };
    return parts;
  }

  // No ad network in a page: the simulator stands in for one, drawn over the game.
  static platform::AdSimulatorOptions ad_options() {
    platform::AdSimulatorOptions options = build_settings::ad_simulator();
    options.seed = platform::time_seed();
    return options;
  }

  // When the level or the level order changes, ask for the pictures of the levels ahead.
  void fetch_ahead() {
    const pictolex::Partida& partida = session_.persistence().data;
    if (partida.nivel() == fetched_level_ && partida.photodata().same_block(fetched_order_)) {
      return;
    }
    fetched_level_ = partida.nivel();
    fetched_order_ = partida.photodata();
    pictures_.fetch(app::pictures_ahead(fetched_order_, fetched_level_, kLevelsAhead));
  }

  const platform::Runtime runtime_{platform::Runtime::Mode::windowed};
  const platform::Assets assets_;
  platform::Window window_;
  platform::MixerSoundBank sounds_;
  platform::SdlImageStore images_;
  platform::AdSimulator ads_;
  platform::SdlUrlOpener urls_;  // the store page opens in a new tab
  platform::web::PictureFetcher pictures_;
  app::Session session_;
  std::optional<app::web::PageProbe> probe_;
  // A page that loses the focus plays on (a phone's browser keeps it; the browser stops the
  // frames of a page out of sight by itself); only its sounds pause.
  app::SdlLoopPlatform loop_platform_{window_, sounds_, images_, &ads_};
  std::optional<app::FrameLoop> loop_;
  platform::web::PageEvents page_{[](void* game) { static_cast<WebGame*>(game)->wake(); }, this};
  bool asleep_ = false;
  long wake_timer_ = 0;
  std::int64_t fetched_level_ = 0;
  pictolex::Photodata fetched_order_;
  int pictures_seen_ = 0;
};

void start() {
  try {
    // The page keeps the game for as long as it is open; closing the page frees everything.
    auto game = std::make_unique<WebGame>();
    if (!game->start()) return;
    // A tap a moment before the page goes is played, and its save sent, while it still can be.
    platform::web::on_page_hidden([g = game.get()] { g->frame(); });
    emscripten_set_main_loop_arg([](void* g) { static_cast<WebGame*>(g)->frame(); }, game.release(),
                                 0, false);
  } catch (const std::exception& e) {
    std::cerr << "pictolex: " << e.what() << '\n';
  }
}

}  // namespace

int main() {
  // The pictures' folder is filled from IndexedDB, and this tab claims the game and reads its
  // save, before the game starts.
  platform::web::open_stored_folders({kPicturesFolder}, [] {
    platform::web::open_browser_save(platform::data_directory(), start);
  });
  return 0;
}
