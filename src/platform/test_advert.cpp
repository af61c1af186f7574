/*
 * Builds a full-canvas advert page and drives it from the scheduler's clock. The constructor lays
 * out the header, then the video block or the interstitial card, then the settings card, and last
 * registers its timers. One timer swaps the close countdown for the button; another, for a
 * rewarded video, ends it. A ticker derives ring progress, bar width and disc positions from the
 * time since opening, so the nodes it touches must exist before the first tick. A close press and
 * the video's end leave as signals; the page does not remove itself.
 */
#include "platform/test_advert.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "game/estilo.hpp"

namespace platform {

namespace estilo = pictolex::estilo;
using engine::Color;
using engine::Rect;

namespace {

constexpr float kWidth = estilo::kLienzo.x;
constexpr float kHeight = estilo::kLienzo.y;
constexpr float kMargin = 40;
constexpr float kPi = 3.14159265f;

constexpr Color kBackTop{0x0E, 0x10, 0x24};
constexpr Color kBackBottom{0x23, 0x26, 0x5A};
constexpr Color kInk{0x1B, 0x1B, 0x2F};
constexpr Color kDim{0xA9, 0xAB, 0xD6};
constexpr Color kGlass{0xFF, 0xFF, 0xFF, 0x14};
constexpr Color kGlassEdge{0xFF, 0xFF, 0xFF, 0x30};
constexpr Color kPink{0xE0, 0x56, 0x7A};

// Whole seconds still to go, as a countdown shows them.
std::string seconds_left(double total, double elapsed) {
  // Rounds up, so 0.8 s left shows "1" and 0 appears when the time is up. The tiny subtraction
  // stops rounding noise from showing an extra second: 5.0000000001 gives 5, not 6.
  return std::to_string(static_cast<int>(std::ceil(std::max(0.0, total - elapsed) - 1e-9)));
}

std::string yes_no(bool b) {
  return b ? "Yes" : "No";
}

// Creates the label as a child of parent and returns a reference to it, for callers that keep a
// pointer or add a shadow. The rect is relative to the parent, as with the texts placed at {0, 0}
// inside a panel.
engine::Label& add_label(engine::Node& parent, std::string name, std::string text,
                         engine::TextStyle style, Color color, Rect rect,
                         engine::Align align = engine::Align::center) {
  auto& label = parent.emplace_child<engine::Label>(std::move(name), std::move(text), style);
  label.set_color(color);
  label.set_rect(rect);
  label.set_align(align);
  return label;
}

engine::Panel& add_panel(engine::Node& parent, std::string name, Rect rect, Color fill,
                         float radius, Color fill_bottom = {0, 0, 0, 0}) {
  engine::PanelStyle style;
  style.fill = fill;
  style.fill_bottom = fill_bottom;
  style.radius = radius;
  auto& panel = parent.emplace_child<engine::Panel>(std::move(name), style);
  panel.set_rect(rect);
  return panel;
}

// A few soft discs drifting about, so the creative and the video look alive.
void add_discs(engine::Node& scene) {
  const Color colors[] = {{0xFF, 0xFF, 0xFF, 0x30},
                          {0xFF, 0xC8, 0x3D, 0x50},
                          {0xFF, 0xFF, 0xFF, 0x1C},
                          {0xE0, 0x56, 0x7A, 0x48}};
  // Paired with colors by index, so both arrays and the loop's bound must change together. A
  // corner radius of half the size turns each square panel into a disc. All start at {0, 0} until
  // move_discs() places them.
  const float sizes[] = {170, 110, 220, 84};
  for (int i = 0; i < 4; ++i) {
    add_panel(scene, "Disco" + std::to_string(i), {0, 0, sizes[i], sizes[i]}, colors[i],
              sizes[i] / 2);
  }
}

// Positions come from t alone, not from the previous position, so the path is the same at any
// frame rate. It moves every child of the scene, which must therefore hold nothing but discs.
void move_discs(engine::Node& scene, double t) {
  const Rect area = scene.rect();
  for (std::size_t i = 0; i < scene.child_count(); ++i) {
    engine::Node& disc = scene.child(i);
    // The index shifts the phase and, below, the speed, so the discs do not move in step.
    const float phase = static_cast<float>(i) * 1.7f;
    const float ft = static_cast<float>(t);
    Rect r = disc.rect();
    // Each disc's centre wanders inside the area, its whole circle kept within it.
    const float sx = std::sin(ft * (0.5f + 0.13f * static_cast<float>(i)) + phase);
    const float sy = std::cos(ft * (0.4f + 0.11f * static_cast<float>(i)) + phase * 2);
    // Maps the sine's -1..1 to 0..(area - disc): in the video's 400-high scene a 170-high disc has
    // its top between 0 and 230.
    r.x = (area.w - r.w) * (0.5f + 0.5f * sx);
    r.y = (area.h - r.h) * (0.5f + 0.5f * sy);
    disc.set_rect(r);
  }
}

}  // namespace

CountdownRing::CountdownRing(std::string name, float dot_radius, engine::TextStyle text_style)
    : engine::Node(std::move(name)), dot_radius_(dot_radius), text_style_(std::move(text_style)) {}

void CountdownRing::draw(engine::Canvas& canvas, float opacity) const {
  constexpr int kDots = 40;
  const Rect r = global_rect();
  const engine::Vec2 c = r.center();
  // Drawn in by one dot's radius so that the dots stay inside the node's rectangle.
  const float radius = std::min(r.w, r.h) / 2 - dot_radius_;
  // Progress is clamped and then rounded to whole dots: 0.4 lights 16 of the 40, and anything past
  // 1 lights all 40.
  const int done = static_cast<int>(std::lround(std::clamp(progress_, 0.0f, 1.0f) * kDots));
  for (int i = 0; i < kDots; ++i) {
    // Starts a quarter turn back, at the top. With y growing downwards, a rising angle runs
    // clockwise: dot 10 has angle 0, the rightmost point.
    const float a = -kPi / 2 + 2 * kPi * static_cast<float>(i) / kDots;
    const Color color = i < done ? done_ : to_go_;
    canvas.fill_circle({c.x + radius * std::cos(a), c.y + radius * std::sin(a)}, dot_radius_,
                       color.with_alpha(opacity));
  }
  if (!text_.empty()) {
    canvas.draw_text(text_, text_style_, r, engine::Align::center, {1, 1},
                     done_.with_alpha(opacity));
  }
}

TestAdvert::TestAdvert(engine::Scheduler& scheduler, TestAdvertContent content)
    : engine::Node("TestAdvert"),
      scheduler_(&scheduler),
      content_(std::move(content)),
      opened_at_(scheduler.now()) {
  set_rect({0, 0, kWidth, kHeight});
  set_blocks_pointer(true);  // the game underneath gets no presses while the advert is up
  build_header();
  // Either branch sets scene_, which tick() uses without a null check; the video's ring, bar and
  // texts stay null for an interstitial.
  if (content_.rewarded) {
    build_video();
  } else {
    build_interstitial();
  }
  build_settings();
  add_label(*this, "Pie", "Simulated ad network \xC2\xB7 no real advert is shown", estilo::body(22),
            kDim, {0, kHeight - 72, kWidth, 40});

  scheduler.after(lifetime(), content_.close_after, [this] { offer_close(); });
  if (content_.rewarded) {
    scheduler.after(lifetime(), content_.video_length, [this] { finish_video(); });
  }
  scheduler.add_ticker(lifetime(), [this](double) { tick(); });
  // Fills in the countdowns and spreads the discs at once, rather than leaving the page in its
  // initial state until the ticker first runs.
  tick();
}

void TestAdvert::draw(engine::Canvas& canvas, float opacity) const {
  canvas.fill_gradient(global_rect(), 0, kBackTop.with_alpha(opacity),
                       kBackBottom.with_alpha(opacity));
}

void TestAdvert::build_header() {
  auto& badge = add_panel(*this, "MarcaPrueba", {32, 44, 196, 72}, estilo::kOro, 18);
  add_label(badge, "Texto", "TEST AD", estilo::display(40), kInk, {0, 0, 196, 72});
  add_label(*this, "Tipo", content_.rewarded ? "Rewarded video" : "Interstitial", estilo::body(30),
            estilo::kSuperficie, {248, 44, 340, 72}, engine::Align::left);

  // The ring and the button share this square, and one of them is visible at a time: the ring
  // until offer_close(), the button afterwards.
  const Rect corner{kWidth - 32 - 84, 38, 84, 84};
  close_ring_ = &emplace_child<CountdownRing>("EsperaCerrar", 4.0f, estilo::display(34));
  close_ring_->set_rect(corner);
  close_ring_->set_colors(estilo::kSuperficie, Color{0xFF, 0xFF, 0xFF, 0x38});

  engine::ButtonStyle style;
  style.face = estilo::kSuperficie;
  style.face_pressed = estilo::kSuperficieApretada;
  style.text = kInk;
  // Half the side, 42, makes the button round like the ring it replaces.
  style.radius = corner.w / 2;
  style.shadow = Color{0, 0, 0, 0x80};
  style.shadow_blur = 16;
  close_ = &emplace_child<engine::Button>("BotonCerrar", "\xC3\x97", style, estilo::display(64));
  close_->set_rect(corner);
  close_->set_visible(false);
  // Passes the press on as the advert's own signal, with no check of whether the video has
  // finished; listeners can ask video_finished().
  on_close_ = close_->pressed().connect([this] { close_pressed_.emit(); });
}

void TestAdvert::build_interstitial() {
  const Rect card{kMargin, 168, kWidth - 2 * kMargin, 600};
  auto& creative = add_panel(*this, "Anuncio", card, estilo::kAcento, 36, kPink);
  scene_ = &creative.emplace_child<engine::Node>("Escena");
  scene_->set_rect({0, 0, card.w, card.h});
  add_discs(*scene_);
  add_label(creative, "Titular", "This is a test advert", estilo::display(58), estilo::kSuperficie,
            {0, 170, card.w, 80})
      .set_shadow(Color{0x60, 0x20, 0x10, 0x60}, {0, 3});
  add_label(creative, "Linea1", "Shown between levels,", estilo::body(32), estilo::kSuperficie,
            {0, 270, card.w, 48});
  add_label(creative, "Linea2", "at most once per interval.", estilo::body(32), estilo::kSuperficie,
            {0, 318, card.w, 48});
  // Centred by hand: 170 is half the pill's width, and radius 42 is half its height, giving fully
  // round ends.
  auto& pill = add_panel(creative, "Sello", {card.w / 2 - 170, 440, 340, 84},
                         Color{0xFF, 0xFF, 0xFF, 0x33}, 42);
  add_label(pill, "Texto", "No real advertiser", estilo::display(32), estilo::kSuperficie,
            {0, 0, 340, 84});
}

void TestAdvert::build_video() {
  const Rect screen{kMargin, 168, kWidth - 2 * kMargin, 400};
  auto& video = add_panel(*this, "Video", screen, estilo::kFondoAbajo, 28, estilo::kFondoArriba);
  scene_ = &video.emplace_child<engine::Node>("Escena");
  scene_->set_rect({0, 0, screen.w, screen.h});
  add_discs(*scene_);
  video_ring_ = &video.emplace_child<CountdownRing>("Cuenta", 7.0f, estilo::display(72));
  // 110 is half the ring's side, which centres it on the screen panel.
  video_ring_->set_rect({screen.w / 2 - 110, screen.h / 2 - 110, 220, 220});
  video_ring_->set_colors(estilo::kOro, Color{0xFF, 0xFF, 0xFF, 0x40});

  add_panel(*this, "Barra", {kMargin, screen.y + screen.h + 24, screen.w, 14},
            Color{0xFF, 0xFF, 0xFF, 0x30}, 7);
  // Lies exactly over the track "Barra" and starts with no width; tick() widens it up to the
  // track's own width.
  progress_ =
      &add_panel(*this, "Progreso", {kMargin, screen.y + screen.h + 24, 0, 14}, estilo::kOro, 7);

  // Whatever the network says it pays, the game's reward for a video is one letter revealed.
  reward_line_ =
      &add_label(*this, "Recompensa", "Watch to the end for a free letter", estilo::display(36),
                 estilo::kSuperficie, {kMargin, screen.y + screen.h + 60, screen.w, 64});
  // This text must not start empty: tick() takes an empty note to mean that the finished look has
  // already been applied.
  note_ = &add_label(*this, "Nota", "Closing early earns nothing", estilo::body(26), kDim,
                     {kMargin, screen.y + screen.h + 122, screen.w, 40});
}

void TestAdvert::build_settings() {
  const pictolex::AdSettings& s = content_.settings;
  // Shows the unit for the kind of advert on display, not both.
  const std::string unit = content_.rewarded ? s.rewarded_unit : s.interstitial_unit;
  const std::pair<const char*, std::string> rows[] = {
      {"Adverts", s.test_ads ? "Test" : "Live"},
      {"Child-directed", yes_no(s.child_directed)},
      {"Personalised", yes_no(s.personalized)},
      {"Max content rating", s.max_content_rating},
  };
  constexpr float kLine = 48;
  // Leaves room for the title, four rows and the two-line unit. The rows start at 76 and end with
  // y at 268, so the unit's value spans 308 to 352 in a box 372 high.
  const Rect box{kMargin, 812, kWidth - 2 * kMargin, 84 + kLine * 6};
  engine::PanelStyle style;
  style.fill = kGlass;
  style.radius = 28;
  style.border = kGlassEdge;
  style.border_width = 2;
  auto& card = emplace_child<engine::Panel>("Ajustes", style);
  card.set_rect(box);
  add_label(card, "Titulo", "Ad request", estilo::display(32), estilo::kOro,
            {28, 18, box.w - 56, 52}, engine::Align::left);

  float y = 76;
  for (const auto& [name, value] : rows) {
    // Name and value share this rectangle, one aligned left and the other right, so a long value
    // would run into its name.
    const Rect line{28, y, box.w - 56, 44};
    add_label(card, std::string(name), name, estilo::body(26), kDim, line, engine::Align::left);
    add_label(card, std::string(name) + " valor", value, estilo::body(26), estilo::kSuperficie,
              line, engine::Align::right);
    y += kLine;
  }
  // The unit identifier is long: it gets a line of its own under its name.
  add_label(card, "Unit", "Ad unit", estilo::body(26), kDim, {28, y, box.w - 56, 44},
            engine::Align::left);
  add_label(card, "Unit valor", unit.empty() ? "(none)" : unit, estilo::body(26),
            estilo::kSuperficie, {28, y + 40, box.w - 56, 44}, engine::Align::left);
}

// Hiding the ring also stops tick() from updating it, since tick() checks its visibility.
void TestAdvert::offer_close() {
  close_ring_->set_visible(false);
  close_->set_visible(true);
}

void TestAdvert::finish_video() {
  // Set before tick(), which then takes its finished branch instead of the countdown. The signal
  // goes last, so listeners find the page already showing the reward and video_finished() true.
  finished_ = true;
  tick();
  completed_.emit();
}

void TestAdvert::tick() {
  // Measured from the opening time instead of summed from ticks, so uneven frames add no error.
  const double t = scheduler_->now() - opened_at_;
  if (close_ring_->visible()) {
    close_ring_->set_progress(static_cast<float>(t / content_.close_after));
    close_ring_->set_text(seconds_left(content_.close_after, t));
  }
  // Testing rewarded first also guards the video pointers, which are null in an interstitial.
  if (content_.rewarded && !finished_) {
    // Capped at 1 in case a tick comes after the video's length but before finish_video(). Six
    // seconds into a 15-second video p is 0.4: the ring lights 16 dots and reads "9", and the bar
    // covers two fifths of its track.
    const float p = static_cast<float>(std::min(1.0, t / content_.video_length));
    video_ring_->set_progress(p);
    video_ring_->set_text(seconds_left(content_.video_length, t));
    Rect bar = progress_->rect();
    bar.w = p * (kWidth - 2 * kMargin);
    progress_->set_rect(bar);
  } else if (content_.rewarded && !note_->text().empty()) {
    // Runs once, on the first tick after the end: clearing the note below makes the branch's
    // condition false from then on.
    video_ring_->set_progress(1);
    video_ring_->set_text("+1");
    video_ring_->set_colors(estilo::kVerde, estilo::kVerde);
    Rect bar = progress_->rect();
    bar.w = kWidth - 2 * kMargin;
    progress_->set_rect(bar);
    // The whole style is replaced, so the radius given in build_video() has to be repeated here.
    progress_->set_style([] {
      engine::PanelStyle full;
      full.fill = estilo::kVerde;
      full.radius = 7;
      return full;
    }());
    note_->set_text("");
    reward_line_->set_text("Reward earned: a free letter");
    reward_line_->set_color(estilo::kVerde);
  }
  // The picture keeps moving until the video ends; an interstitial's, while it is up.
  if (!finished_) move_discs(*scene_, t);
}

}  // namespace platform
