#!/usr/bin/env bash
# Start-up as a player meets it: the splash over everything, then the main menu over the
# prepared level; the back key on each; more games opens the store page once.
source "$(dirname "$0")/lib/runner.sh" "$1" 3

send start
state=$(ask state)
log=$(ask log)
jq -e '.screen.Logo.visible and .screen.MenuPrincipal.visible and .screen.Casillas != []
       and .record.primera_vez == false' <<<"$state" >/dev/null ||
  fail "the splash should cover the menu over a prepared level: $(jq -c .screen.Logo <<<"$state")"
[ "$(jq -c '[.events[] | select(.type == "ad") | .call]' <<<"$log")" = \
  '["start","request_interstitial","request_rewarded_video"]' ] ||
  fail "the ad service starts, then one interstitial and one video are asked for: $log"

# The splash takes no press and no back key.
send "press BotonJugar"
send "key Escape"
send "wait 1.6"
state=$(ask state)
log=$(ask log)
jq -e '.screen.Logo.visible == false and .screen.MenuPrincipal.visible
       and .screen.MenuPrincipal.opacity == 1' <<<"$state" >/dev/null ||
  fail "the menu should be up once the splash is gone: $(jq -c .screen.MenuPrincipal <<<"$state")"
[ "$(jq '[.events[] | select(.type == "sound" or .type == "quit")] | length' <<<"$log")" = 0 ] ||
  fail "presses under the splash must do nothing: $log"

# More games, pressed twice: one click, one store page, the buttons back after 3 s.
send "press BotonMasAplicaciones"
send "press BotonMasAplicaciones"
send "wait 1"
state=$(ask state)
jq -e '.screen.MenuPrincipal.BotonJugar.enabled == false' <<<"$state" >/dev/null ||
  fail "the buttons stay disabled for a while"
send "wait 2.2"
state=$(ask state)
log=$(ask log)
jq -e '.screen.MenuPrincipal.BotonJugar.enabled and .screen.MenuPrincipal.BotonMasAplicaciones.enabled' \
  <<<"$state" >/dev/null || fail "the buttons should work again after 3 s"
[ "$(jq -c '[.events[] | select(.type == "url") | .url]' <<<"$log")" = \
  '["https://play.google.com/store/apps/developer?id=Tolvane&hl=en-US"]' ] ||
  fail "the store page should open exactly once: $log"
[ "$(jq '[.events[] | select(.type == "sound")] | length' <<<"$log")" = 1 ] ||
  fail "one click: $log"

# Play, then the back key: the menu again; on the menu it leaves the game.
send "press BotonJugar"
send "wait 1"
state=$(ask state)
jq -e '.screen.MenuPrincipal.visible == false' <<<"$state" >/dev/null || fail "play uncovers the level"
send "key Escape"
send "wait 0.3"
state=$(ask state)
jq -e '.screen.MenuPrincipal.visible' <<<"$state" >/dev/null || fail "back on the level shows the menu"
ask log >/dev/null
send "key Escape"
log=$(ask log)
jq -e '[.events[] | select(.type == "quit")] | length == 1' <<<"$log" >/dev/null ||
  fail "back on the menu leaves the game: $log"

finish
echo "splash_and_menu: ok"
