// The game in its real window, played through 50 levels as fast as the frames come: the same
// session, stage, canvas and drawing as the game, on a virtual clock at 60 frames a second so
// every run plays the same frames. Prints four figures:
//   idle_cpu      the share of one core the puzzle screen uses over 10 s with nothing
//                 happening (after 4 s to settle), turned by the game's own frame loop in
//                 real time, beside the floor given on the command line: the bare window
//                 idling in an event wait, a process that sleeps (about 0). The target,
//                 under 1%, is said on the line after it
//   frame_cpu     CPU per drawn frame while a placed letter pops into its box, beside playing
//                 the same recorded frames straight onto the canvas (the same textures, no
//                 scene: no tree, layout, scheduler or game)
//   level_change  the longest frame from the solving letter to the next level on screen,
//                 beside the median drawn frame of the whole run. Every change draws the same
//                 sequence of frames, so each frame of it is taken as its median over the 50
//                 changes: a frame that is long by its work (the pictures' upload, say) is long
//                 at every level, while one that the machine's other work delayed is not. The
//                 single longest frame is printed too
//   memory        peak resident memory over the 50 levels beside the floor given on the
//                 command line (bench/run gives the bare program drawing four pictures), and
//                 resident memory at level 10 and at level 50
//   fade_frame_cpu, celebration_frame_cpu
//                 CPU per drawn frame (the median) while the level-complete panel fades in,
//                 and over every frame from the solving letter until the panel is fully
//                 shown, beside the floor given on the command line: a bare SDL program
//                 drawing four pictures and a veil over the whole canvas at 60 Hz
//   level_change_interval
//                 the longest gap between two frames from the solving letter to the next
//                 level on screen (each turn of the loop at least a frame period, as a display
//                 paces them; each turn taken as its median over the changes, as above),
//                 beside a frame period
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "app/catalog_file.hpp"
#include "app/frame_loop.hpp"
#include "app/sdl_loop_platform.hpp"
#include "app/session.hpp"
#include "engine/frame_record.hpp"
#include "engine/widgets.hpp"
#include "figure.hpp"
#include "platform/assets.hpp"
#include "platform/frame_clock.hpp"
#include "platform/mixer_sound_bank.hpp"
#include "platform/no_ad_service.hpp"
#include "platform/runtime.hpp"
#include "platform/sdl_image_store.hpp"
#include "platform/sealed_file.hpp"
#include "platform/url_opener.hpp"
#include "platform/window.hpp"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kDefaultLevels = 50;
constexpr double kSettle = 4.0;  // seconds of the idle loop before it is measured

void find_named(engine::Node& node, const std::string& name, std::vector<engine::Node*>& out) {
  for (const auto& child : node.children()) {
    if (child->name() == name) out.push_back(child.get());
    find_named(*child, name, out);
  }
}

class Play {
 public:
  Play(const platform::Assets& assets, std::vector<pictolex::Entrada> catalog,
       const std::filesystem::path& data_dir)
      : window_(assets),
        sounds_(assets),
        session_({sounds_,
                  images_,
                  ads_,
                  urls_,
                  data_dir,
                  "Tv7qLm2Rx9Kp",
                  platform::KdfCost::game(),
                  [] { return 1u; },
                  12u,
                  pictolex::Ajustes(),
                  {}}) {
    session_.iniciar(std::move(catalog));
  }

  // From the splash through the main menu to the puzzle screen.
  void start_playing() {
    wait(4.0);
    engine::Node* play = named("BotonJugar");
    if (play == nullptr) {
      std::fprintf(stderr, "window_play: no play button on the main menu\n");
      std::exit(1);
    }
    tap(*play);
    wait(1.5);
    panel_ = named_anywhere("NivelSuperado");
    if (panel_ == nullptr) {
      std::fprintf(stderr, "window_play: no level-complete panel\n");
      std::exit(1);
    }
  }

  // The puzzle screen left alone for `seconds` of real time, turned by the game's own frame
  // loop on the real window and clock; the share of one core it used, in %. The first
  // seconds are left out: the pictures of the levels ahead are decoded then, and the audio
  // device comes to rest once the last sound is over.
  double idle_percent(double seconds) {
    app::SdlLoopPlatform platform(window_, sounds_, images_, nullptr);
    app::FrameLoop loop(session_, platform, {});
    const auto run = [&](double span) {
      const double w0 = bench::wall_seconds();
      for (double left = span; left > 0; left = span - (bench::wall_seconds() - w0)) {
        const double sleep = std::min(loop.sleep_for(), left);
        (void)loop.frame(window_.wait(static_cast<int>(std::ceil(sleep * 1000))));
      }
    };
    run(kSettle);
    const double c0 = bench::cpu_seconds(), w0 = bench::wall_seconds();
    run(seconds);
    return 100 * (bench::cpu_seconds() - c0) / (bench::wall_seconds() - w0);
  }

  // One turn of the loop: a frame of virtual time, drawn when it changed. Returns the wall
  // seconds the drawn frame took, or a negative number when nothing was drawn.
  double turn() {
    const double t0 = bench::wall_seconds();
    const double c0 = bench::cpu_seconds();
    session_.stage().advance(kFrame);
    const double t1 = bench::wall_seconds();
    if (!session_.stage().frame_changed(window_.canvas())) {
      // As the game's loop does: one prefetched picture per turn that drew nothing.
      if (images_.prefetch_pending()) window_.preload(images_.next_prefetch());
      return -1;
    }
    const double t2 = bench::wall_seconds();
    const bool fading =
        panel_ != nullptr && panel_->visible() && panel_->opacity() > 0 && panel_->opacity() < 1;
    const bool shown = panel_ != nullptr && panel_->visible() && panel_->opacity() >= 1;
    window_.present([&](engine::Canvas& c) { session_.stage().draw_frame(c); },
                    session_.stage().damage());
    last_cpu_ = bench::cpu_seconds() - c0;
    if (fading) fade_cpu_.push_back(last_cpu_);
    if (celebrating_) celebration_cpu_.push_back(last_cpu_);
    if (shown) celebrating_ = false;
    const double wall = bench::wall_seconds() - t0;
    frame_wall_.push_back(wall);
    if (wall > longest_) {
      longest_ = wall;
      longest_parts_ = {t1 - t0, t2 - t1, wall - (t2 - t0)};
    }
    return wall;
  }
  // `turns`: every turn's wall time, drawn or not, at least a frame period.
  void wait(double seconds, std::vector<double>* frames = nullptr,
            std::vector<double>* turns = nullptr) {
    for (double t = 0; t < seconds; t += kFrame) {
      const double t0 = bench::wall_seconds();
      const double w = turn();
      if (frames != nullptr && w >= 0) frames->push_back(w);
      if (turns != nullptr) turns->push_back(std::max(kFrame, bench::wall_seconds() - t0));
    }
  }

  // Taps each letter of the answer, measuring the frames of each box's pop against replaying
  // them; the last letter solves the level, whose change is timed up to the next level.
  void solve(std::vector<double>& level_change, std::vector<double>& turns) {
    const std::string answer = session_.persistence().data().solucion();
    for (std::size_t i = 0; i < answer.size(); ++i) {
      engine::Node* letter = letter_button(answer.substr(i, 1));
      if (letter == nullptr) {
        std::fprintf(stderr, "window_play: no letter %c for %s\n", answer[i], answer.c_str());
        std::exit(1);
      }
      tap(*letter);
      if (i + 1 == answer.size()) {
        celebrating_ = true;
        break;
      }
      animate_and_replay();
    }
    // Solved: the sound, the panel fading in, then Continue and the next level's set-up.
    wait(2.0, &level_change, &turns);
    engine::Node* next = named("BotonContinuar");
    if (next == nullptr) {
      std::fprintf(stderr, "window_play: the level-complete panel did not show\n");
      std::exit(1);
    }
    tap(*next);
    wait(1.5, &level_change, &turns);
  }

  void report_frame_cpu(double drawing_floor_ms) const {
    bench::print_figure("frame_cpu", bench::median(scene_cpu_) * 1e3,
                        bench::median(replay_cpu_) * 1e3, "ms");
    bench::print_figure("fade_frame_cpu", bench::median(fade_cpu_) * 1e3, drawing_floor_ms, "ms");
    bench::print_figure("celebration_frame_cpu", bench::median(celebration_cpu_) * 1e3,
                        drawing_floor_ms, "ms");
    std::printf("# fade_frame_cpu: %zu frames; celebration_frame_cpu: %zu frames\n",
                fade_cpu_.size(), celebration_cpu_.size());
  }
  [[nodiscard]] const std::vector<double>& frames() const { return frame_wall_; }
  // Where the run's longest frame went: the scheduler's frame, recording, drawing.
  void report_longest() const {
    std::printf("# longest frame: %.1f ms advancing, %.1f ms recording, %.1f ms drawing\n",
                longest_parts_[0] * 1e3, longest_parts_[1] * 1e3, longest_parts_[2] * 1e3);
  }
  [[nodiscard]] int level() { return static_cast<int>(session_.persistence().data().nivel()); }

 private:
  engine::Node* named_anywhere(const std::string& name) {
    std::vector<engine::Node*> found;
    find_named(session_.stage().root(), name, found);
    return found.empty() ? nullptr : found.front();
  }
  // The first shown element of that name.
  engine::Node* named(const std::string& name) {
    std::vector<engine::Node*> found;
    find_named(session_.stage().root(), name, found);
    for (engine::Node* n : found) {
      if (n->is_visible_in_tree() && !n->is_queued_for_removal()) return n;
    }
    return nullptr;
  }

  // An enabled, shown letter button bearing `letter`.
  engine::Node* letter_button(const std::string& letter) {
    std::vector<engine::Node*> found;
    find_named(session_.stage().root(), "Letra", found);
    for (engine::Node* n : found) {
      const auto* b = dynamic_cast<engine::Button*>(n);
      if (b != nullptr && b->text() == letter && b->enabled() && b->effective_opacity() > 0 &&
          b->is_visible_in_tree()) {
        return n;
      }
    }
    return nullptr;
  }

  void tap(engine::Node& node) {
    session_.stage().layout();
    const engine::Vec2 p = node.global_rect().center();
    session_.stage().pointer_down(p);
    session_.stage().pointer_up(p);
  }

  // The box's pop, frame by frame, each frame's drawing recorded; then the same frames played
  // straight onto the canvas.
  void animate_and_replay() {
    std::vector<std::pair<engine::FrameRecord, std::optional<engine::Rect>>> recorded;
    for (int f = 0; f < 12; ++f) {
      if (turn() < 0) continue;
      scene_cpu_.push_back(last_cpu_);
      auto& [r, damage] = recorded.emplace_back();
      r.begin(window_.canvas());
      session_.stage().root().draw_tree(r, 1);
      damage = session_.stage().damage();
    }
    for (const auto& [r, damage] : recorded) {
      const double c0 = bench::cpu_seconds();
      window_.present([&](engine::Canvas& c) { r.play(c); }, damage);
      replay_cpu_.push_back(bench::cpu_seconds() - c0);
    }
    session_.stage().invalidate();  // the window now shows a replayed frame
  }

  platform::Window window_;
  platform::MixerSoundBank sounds_;
  platform::SdlImageStore images_;
  platform::NoAdService ads_;
  platform::SdlUrlOpener urls_;
  app::Session session_;
  engine::Node* panel_ = nullptr;
  bool celebrating_ = false;  // from the solving letter until the panel is fully shown
  std::vector<double> fade_cpu_;
  std::vector<double> celebration_cpu_;
  double last_cpu_ = 0;
  double longest_ = 0;
  std::array<double, 3> longest_parts_{};
  std::vector<double> frame_wall_;
  std::vector<double> scene_cpu_;
  std::vector<double> replay_cpu_;
};

}  // namespace

int main(int argc, char** argv) {
  const double floor_kb = argc > 1 ? std::atof(argv[1]) : 0;
  const double idle_floor = argc > 3 ? std::atof(argv[3]) : 0;
  const int kLevels = argc > 2 ? std::atoi(argv[2]) : kDefaultLevels;
  const double drawing_floor_ms = argc > 4 ? std::atof(argv[4]) : 0;
  platform::Runtime runtime(platform::Runtime::Mode::windowed);
  const platform::Assets assets;
  auto catalog = app::read_catalog(assets);
  if (!catalog.ok()) {
    std::fprintf(stderr, "window_play: %s\n", catalog.error.c_str());
    return 1;
  }
  std::random_device rd;
  const auto dir =
      std::filesystem::temp_directory_path() / ("pictolex-bench-" + std::to_string(rd()));
  double rss_10 = 0;
  double longest_change = 0;
  std::vector<std::vector<double>> changes;
  std::vector<std::vector<double>> change_turns;
  {
    Play play(assets, std::move(catalog.entradas), dir);
    play.start_playing();
    const double idle = play.idle_percent(10);
    bench::print_figure("idle_cpu", idle, idle_floor, "%core");
    std::printf("# idle_cpu: %s 1%% of one core (the target)\n", idle < 1.0 ? "under" : "OVER");
    for (int n = 1; n <= kLevels; ++n) {
      std::vector<double> change;
      play.solve(change, change_turns.emplace_back());
      double longest_here = 0;
      for (const double w : change) longest_here = std::max(longest_here, w);
      longest_change = std::max(longest_change, longest_here);
      changes.push_back(change);
      if (std::getenv("PICTOLEX_BENCH_VERBOSE") != nullptr) {
        std::printf("# level %d: longest frame of its change %.1f ms over %zu frames:", n,
                    longest_here * 1e3, change.size());
        for (const double w : change) std::printf(" %.0f", w * 1e3);
        std::printf("\n");
      }
      if (n == 10) rss_10 = bench::status_kb("VmRSS");
    }
    if (play.level() != kLevels + 1) {
      std::fprintf(stderr, "window_play: at level %d after %d solved\n", play.level(), kLevels);
      return 1;
    }
    play.report_frame_cpu(drawing_floor_ms);
    double longest_typical = 0;
    for (std::size_t j = 0;; ++j) {
      std::vector<double> at_j;
      for (const auto& c : changes) {
        if (j < c.size()) at_j.push_back(c[j]);
      }
      if (at_j.size() < changes.size() / 2 || at_j.empty()) break;
      longest_typical = std::max(longest_typical, bench::median(at_j));
    }
    bench::print_figure("level_change", longest_typical * 1e3, bench::median(play.frames()) * 1e3,
                        "ms");
    std::printf("# level_change: the longest single frame of all %d changes took %.1f ms\n",
                kLevels, longest_change * 1e3);
    play.report_longest();
    double longest_gap = kFrame;
    for (std::size_t j = 0;; ++j) {
      std::vector<double> at_j;
      for (const auto& c : change_turns) {
        if (j < c.size()) at_j.push_back(c[j]);
      }
      if (at_j.size() < change_turns.size() / 2 || at_j.empty()) break;
      longest_gap = std::max(longest_gap, bench::median(at_j));
    }
    bench::print_figure("level_change_interval", longest_gap * 1e3, kFrame * 1e3, "ms");
    const double rss_50 = bench::status_kb("VmRSS");
    const double peak = bench::status_kb("VmHWM");
    bench::print_figure("memory", peak / 1024, floor_kb / 1024, "MiB");
    std::printf(
        "# memory: resident %.1f MiB at level 10, %.1f MiB at level 50; the peak is "
        "%.1f MiB over the floor (the target: at most 15)\n",
        rss_10 / 1024, rss_50 / 1024, (peak - floor_kb) / 1024);
  }
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  return 0;
}
