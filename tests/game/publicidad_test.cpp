// Advert pacing and rewarded videos, with a scripted ad service: what the game asks of it and
// what it does with its reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/persistence.hpp"
#include "model/partida_datos.hpp"
#include "model/reglas.hpp"
#include "support/game_harness.hpp"

namespace {

using pictolex::reglas::kReintentoAnuncio;
using test_support::catalogo_en_fila;
using test_support::GameHarness;

// The order and lengths matter below: CAT comes first, so solving level 1 takes three letter
// presses, and HOUSE comes second, so the rebuilt board must have five boxes.
const std::vector<std::string> kNiveles = {"CAT", "HOUSE", "TREE", "BOOK", "DOG"};

// The ad calls logged since the last look.
std::vector<std::string> llamadas(GameHarness& g) {
  // Entries of other types are skipped, and an entry with no "type" or "call" reads as an empty
  // string instead of throwing. Where a test ignores the result, the call is there to discard what
  // was logged so far, so that the next look sees only the step under test.
  std::vector<std::string> out;
  for (const auto& e : g.log.take()) {
    if (e.value("type", "") == "ad") out.push_back(e.value("call", ""));
  }
  return out;
}

// A failed ASSERT returns from this helper only, so the calling test still runs on after the
// failure is recorded.
void informar(GameHarness& g, const std::string& evento, std::vector<std::string> args = {}) {
  ASSERT_EQ(g.ads.report(evento, args), "");
}

// Spells the answer and waits for the celebration to end.
void resolver(GameHarness& g) {
  ASSERT_TRUE(g.deletrear(g.partida().solucion()));
  // The wait leaves out kFundido on purpose of the checks that follow: it ends 0.05 past the sound
  // and the pause, early enough to catch a fading panel below full opacity.
  g.run_for(GameHarness::kPalabraCorrecta + pictolex::reglas::kEsperaTrasSonido + 0.05);
}

TEST(Intersticial, BecomesDueWhenTheTimerFiresAndIsStoredSo) {
  GameHarness g(catalogo_en_fila(kNiveles));
  EXPECT_FALSE(g.session().main().intersticial_timer().is_stopped());
  EXPECT_FALSE(g.data().mostrar_intersticial);
  // The extra 0.1 carries the clock past the deadline instead of landing on it.
  g.run_for(g.ajustes.periodo_intersticial + 0.1);
  EXPECT_TRUE(g.data().mostrar_intersticial);
  // Due across a restart, and then the timer is not started again.
  g.restart();
  EXPECT_TRUE(g.data().mostrar_intersticial);
  EXPECT_TRUE(g.session().main().intersticial_timer().is_stopped());
}

TEST(Intersticial, DueButNotReadyTheCompletionFadesThePanelInAndStaysDue) {
  GameHarness g(catalogo_en_fila(kNiveles));
  g.run_for(g.ajustes.periodo_intersticial + 0.1);
  llamadas(g);
  resolver(g);
  EXPECT_TRUE(g.panel().visible());
  EXPECT_LT(g.panel().opacity(), 1.0f) << "the panel fades in";
  EXPECT_TRUE(g.data().mostrar_intersticial);
  // With no advert loaded, completing the level neither shows one nor asks for one.
  EXPECT_TRUE(llamadas(g).empty());
}

TEST(Intersticial, DueAndReadyItIsShownThenThePanelAtFullOpacityWithTheRebuild) {
  GameHarness g(catalogo_en_fila(kNiveles));
  informar(g, "interstitial_loaded");
  g.run_for(g.ajustes.periodo_intersticial + 0.1);
  llamadas(g);
  // Taken before the word is spelled, so the difference counts just the saves made while solving.
  // CAT gives three, and clearing the due flag gives one, which leaves no room for a separate save
  // for the change of level.
  const auto guardados = g.saves();
  resolver(g);
  EXPECT_EQ(llamadas(g), std::vector<std::string>{"show_interstitial"});
  EXPECT_FALSE(g.data().mostrar_intersticial);
  EXPECT_EQ(g.saves(), guardados + 3 + 1) << "the three letters, then the interstitial shown";
  EXPECT_FALSE(g.panel().visible()) << "the panel waits for the advert to close";
  // The back key does nothing while the advert is up.
  EXPECT_TRUE(g.session().tecla_atras());

  informar(g, "interstitial_closed");
  EXPECT_TRUE(g.panel().visible());
  // No frame runs between the close report and this check, so the panel must appear complete at
  // once and not through a fade.
  EXPECT_EQ(g.panel().opacity(), 1.0f);
  EXPECT_EQ(g.juego().nivel().text(), "2") << "rebuilt for the next level";
  EXPECT_EQ(g.casillas().size(), 5u);
  // The next one is asked for, and the interval counts from the close.
  EXPECT_EQ(llamadas(g), std::vector<std::string>{"request_interstitial"});
  auto& timer = g.session().main().intersticial_timer();
  EXPECT_FALSE(timer.is_stopped());
  // The clock has not moved since the close, so the whole period must still be left. The two runs
  // below then stop 1 short of the deadline and 0.1 past it.
  EXPECT_NEAR(timer.time_left(), g.ajustes.periodo_intersticial, 1e-9);
  g.run_for(g.ajustes.periodo_intersticial - 1);
  EXPECT_FALSE(g.data().mostrar_intersticial);
  g.run_for(1.1);
  EXPECT_TRUE(g.data().mostrar_intersticial);
}

TEST(Intersticial, OneGoneWithoutItsReportCountsAsClosedOnResume) {
  GameHarness g(catalogo_en_fila(kNiveles));
  informar(g, "interstitial_loaded");
  g.run_for(g.ajustes.periodo_intersticial + 0.1);
  resolver(g);
  ASSERT_FALSE(g.panel().visible());
  // Resuming stands in for the missing close report: the panel was held back for the advert and
  // has to appear now, or the player would be stuck.
  g.session().reanudar();
  EXPECT_TRUE(g.panel().visible());
  // A late report after that changes nothing.
  informar(g, "interstitial_closed");
  EXPECT_TRUE(g.panel().visible());
}

TEST(Publicidad, FailedLoadsAreRetriedAfterEightSecondsForSomeCodesOnly) {
  struct Caso {
    const char* evento;
    const char* pedido;
    int codigo;
    bool reintenta;
  };
  // Each row pairs a failure report with the request that should follow it. Codes 1 and 4 must
  // lead to no new request, while 0, 2 and 3 must lead to exactly one of the matching kind.
  for (const Caso c : {Caso{"interstitial_failed", "request_interstitial", 1, false},
                       Caso{"interstitial_failed", "request_interstitial", 2, true},
                       Caso{"interstitial_failed", "request_interstitial", 0, true},
                       Caso{"rewarded_failed", "request_rewarded_video", 3, true},
                       Caso{"rewarded_failed", "request_rewarded_video", 4, false}}) {
    GameHarness g(catalogo_en_fila(kNiveles));
    informar(g, c.evento, {std::to_string(c.codigo)});
    // The two runs bracket the delay: nothing may be asked 0.1 before kReintentoAnuncio, and the
    // request must be there 0.1 after it.
    g.run_for(kReintentoAnuncio - 0.1);
    EXPECT_TRUE(llamadas(g).empty()) << c.evento << " " << c.codigo;
    g.run_for(0.2);
    EXPECT_EQ(llamadas(g),
              c.reintenta ? std::vector<std::string>{c.pedido} : std::vector<std::string>{})
        << c.evento << " " << c.codigo;
  }
}

TEST(VideoConPremio, TheFreeButtonWorksOnlyOnceAVideoHasLoaded) {
  GameHarness g(catalogo_en_fila(kNiveles));
  auto& oferta = g.oferta();
  g.tap(g.juego().boton_revelar_letra());
  EXPECT_FALSE(oferta.boton_gratis().enabled());
  informar(g, "rewarded_loaded");
  // The offer was opened before the video loaded, so the load report has to update a dialog
  // already on screen.
  EXPECT_TRUE(oferta.boton_gratis().enabled());
  llamadas(g);
  g.tap(oferta.boton_gratis());
  EXPECT_EQ(llamadas(g), std::vector<std::string>{"show_rewarded_video"});
  // The dialog stays, every button disabled, while the video plays.
  EXPECT_TRUE(oferta.visible());
  EXPECT_FALSE(oferta.boton_si().enabled() || oferta.boton_gratis().enabled() ||
               oferta.boton_no_gracias().enabled());
  // These are copies from before the reward. The front of indices_revelar is the position the
  // reveal uses up, so it must be read now to know which box to check afterwards.
  const auto revelar = g.data().indices_revelar;
  const auto monedas = g.data().monedas;
  // Whatever currency and amount the network reports, the reward is one letter.
  informar(g, "rewarded_earned", {"gems", "250"});
  EXPECT_EQ(g.data().indices_revelar.size(), revelar.size() - 1);
  EXPECT_TRUE(g.casillas()[static_cast<std::size_t>(revelar.front())]->tiene_letra_revelada());
  // The letter is free, and the reported 250 is not added to the coins either.
  EXPECT_EQ(g.data().monedas, monedas);
  informar(g, "rewarded_closed");
  EXPECT_FALSE(oferta.visible());
  EXPECT_EQ(llamadas(g), std::vector<std::string>{"request_rewarded_video"});

  // Until the next video has loaded, the free button stays disabled.
  g.tap(g.juego().boton_revelar_letra());
  // The buttons disabled for the video must be usable again when the offer is reopened, all but
  // the free one.
  EXPECT_TRUE(oferta.boton_si().enabled());
  EXPECT_FALSE(oferta.boton_gratis().enabled());
  informar(g, "rewarded_loaded");
  EXPECT_TRUE(oferta.boton_gratis().enabled());
}

TEST(VideoConPremio, AVideoClosedWithoutTheRewardRevealsNothing) {
  GameHarness g(catalogo_en_fila(kNiveles));
  informar(g, "rewarded_loaded");
  g.tap(g.juego().boton_revelar_letra());
  g.tap(g.oferta().boton_gratis());
  // The snapshot is taken with the video already showing, and the whole record is compared, so a
  // change to the coins, the letters or the due flag on closing would fail the test.
  const pictolex::Datos antes = g.data();
  informar(g, "rewarded_closed");
  EXPECT_FALSE(g.oferta().visible());
  EXPECT_EQ(g.data(), antes);
}

}  // namespace
