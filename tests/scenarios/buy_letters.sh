#!/usr/bin/env bash
# Buying letters through the runner: five levels each with one bought letter bring the coins
# to 120; two more letters spend exactly 60 and then 60 again, down to 0; the payment and the
# letter survive a restart together; with no coins left the not-enough-coins panel shows.
source "$(dirname "$0")/lib/runner.sh" "$1" 9
buy() { send "press BotonRevelarLetra"; send "press BotonSi"; }

# Fills every empty box with its letter of the answer, each from the first shown button.
solve() {
  local state answer i
  state=$(ask state)
  answer=$(jq -r .record.entrada.solution <<<"$state")
  for ((i = 0; i < ${#answer}; i++)); do
    [ "$(jq ".screen.Casillas[$i].esta_libre" <<<"$state")" = true ] || continue
    state=$(press_letter "${answer:i:1}" "$state")
  done
}

send start
play
for level in 1 2 3 4 5; do
  buy
  solve
  send "wait 2"
  send "press BotonContinuar"
  send "wait 1"
done
state=$(ask state)
jq -e '.record.nivel == 6 and .record.monedas == 120 and .screen.Monedas == "120"' <<<"$state" >/dev/null ||
  fail "five levels, five letters: $(jq -c '[.record.nivel, .record.monedas]' <<<"$state")"

buy
state=$(ask state)
jq -e '.record.monedas == 60 and .screen.Monedas == "60"' <<<"$state" >/dev/null || fail "120 - 60"
ask log >/dev/null
buy
state=$(ask state)
log=$(ask log)
jq -e '.record.monedas == 0 and .screen.Monedas == "0" and .screen.MonedasInsuficientes.visible == false
       and ([.screen.Casillas[] | select(.tiene_letra_revelada)] | length) == 2' <<<"$state" >/dev/null ||
  fail "with exactly 60 the letter is bought and 0 remain: $(jq -c '.record.monedas' <<<"$state")"
[ "$(jq '[.events[] | select(.type == "save")] | length' <<<"$log")" = 1 ] ||
  fail "one save carries the payment and the letter: $log"

send restart
play
after=$(ask state)
[ "$(jq -c .record <<<"$state")" = "$(jq -c .record <<<"$after")" ] || fail "the record changed across a restart"
[ "$(jq -c .screen.Casillas <<<"$state")" = "$(jq -c .screen.Casillas <<<"$after")" ] ||
  fail "the revealed letters changed across a restart"

buy
state=$(ask state)
jq -e '.record.monedas == 0 and .screen.Monedas == "0" and .screen.MonedasInsuficientes.visible
       and .screen.RevelarLetra.visible == false' <<<"$state" >/dev/null ||
  fail "without coins the not-enough-coins panel shows: $(jq -c .screen.MonedasInsuficientes <<<"$state")"
send "press BotonOk"
state=$(ask state)
jq -e '.screen.MonedasInsuficientes.visible == false' <<<"$state" >/dev/null || fail "OK closes the panel"

finish
echo "buy_letters: ok"
