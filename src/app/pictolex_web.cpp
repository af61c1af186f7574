// pictolex-web: the game in a browser page, built as pictolex is from the same app::Session.
// The browser owns the loop and calls one frame at a time; the save and the pictures fetched
// so far live in the browser's IndexedDB; nothing quits (a page is closed, not ended).
#include <emscripten.h>

#include <iostream>
#include <memory>
#include <optional>
#include <utility>

#include "app/catalog_file.hpp"
#include "app/pictures_ahead.hpp"
#include "app/required_assets.hpp"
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
        session_({sounds_, images_, ads_, urls_, platform::data_directory(),
                  build_settings::save_passphrase(), platform::KdfCost::game(),
                  [] { return platform::time_seed(); }, std::nullopt, build_settings::ajustes(),
                  // Every save goes on to IndexedDB at once.
                  [] { platform::web::store_folders(); }}) {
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
    return true;
  }

  void frame() {
    for (const platform::WindowEvent& e : window_.poll()) {
      using Kind = platform::WindowEvent::Kind;
      switch (e.kind) {
        case Kind::pointer_down:
          session_.stage().pointer_down(e.position);
          break;
        case Kind::pointer_up:
          session_.stage().pointer_up(e.position);
          break;
        case Kind::back:
          // A page is never ended from inside: on the main menu the key does nothing.
          if (!ads_.back_key()) static_cast<void>(session_.tecla_atras());
          break;
        case Kind::key:
          static_cast<void>(session_.tecla(e.tecla));
          break;
        case Kind::quit:
          break;
        // Unlike the window, a page that loses the focus plays on (a phone's browser keeps it;
        // the browser stops the frames of a page out of sight by itself); only sounds pause.
        case Kind::focus_lost:
        case Kind::paused:
          sounds_.pause();
          break;
        case Kind::focus_gained:
          sounds_.resume();
          break;
        case Kind::resumed:
          sounds_.resume();
          clock_.restart();
          session_.reanudar();
          session_.stage().invalidate();
          break;
        case Kind::redraw:
          session_.stage().invalidate();
          break;
      }
    }
    fetch_ahead();
    if (pictures_.arrived() != pictures_seen_) {
      // A picture drawn as a placeholder may be there now.
      pictures_seen_ = pictures_.arrived();
      window_.retry_missing_pictures();
      session_.stage().invalidate();
    }
    // The browser calls at its own frame rate, so every step is a short one.
    session_.stage().advance(clock_.tick());
    bool drew = false;
    if (!window_.in_background() && session_.stage().frame_changed(window_.canvas())) {
      drew = true;
      window_.present([&](engine::Canvas& canvas) { session_.stage().draw_frame(canvas); },
                      session_.stage().damage());
    }
    // One picture per frame that drew nothing, so no frame carries more than its own work.
    if (!drew && images_.prefetch_pending()) window_.preload(images_.next_prefetch());
  }

 private:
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
  platform::FrameClock clock_;
  std::int64_t fetched_level_ = 0;
  pictolex::Photodata fetched_order_;
  int pictures_seen_ = 0;
};

void start() {
  try {
    // The page keeps the game for as long as it is open; closing the page frees everything.
    auto game = std::make_unique<WebGame>();
    if (!game->start()) return;
    emscripten_set_main_loop_arg([](void* g) { static_cast<WebGame*>(g)->frame(); }, game.release(),
                                 0, false);
  } catch (const std::exception& e) {
    std::cerr << "pictolex: " << e.what() << '\n';
  }
}

}  // namespace

int main() {
  // The save's folder and the pictures' are filled from IndexedDB before the game reads them.
  platform::web::open_stored_folders({platform::data_directory().string(), kPicturesFolder}, start);
  return 0;
}
