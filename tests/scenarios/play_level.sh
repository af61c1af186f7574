#!/usr/bin/env bash
# Drives the runner interactively, as a reviewer would: reads the screen, spells the answer
# letter by letter, checks the panel, continues to level 2, and resumes a half-played level.
source "$(dirname "$0")/lib/runner.sh" "$1" 5


send start
play
state=$(ask state)
answer=$(jq -r .record.entrada.solution <<<"$state")
[ -n "$answer" ] || fail "no answer in the state"

# Press, for each letter of the answer, the first shown button carrying it.
for ((i = 0; i < ${#answer}; i++)); do
  state=$(press_letter "${answer:i:1}" "$state")
done
jq -e '.record.nivel == 2 and .record.monedas == 404' <<<"$state" >/dev/null ||
  fail "solving did not store level 2 with 4 more coins"
log=$(ask log)
jq -e '[.events[] | select(.type == "sound") | .name] | last == "SonidoPalabraCorrecta"' <<<"$log" >/dev/null ||
  fail "no solved-word sound: $log"

send "wait 1.9"
state=$(ask state)
spaced=$(sed 's/./& /g; s/ $//' <<<"$answer")
jq -e --arg s "$spaced" '.screen.NivelSuperado.visible and .screen.NivelSuperado.opacity == 1
    and .screen.NivelSuperado.Solucion.text == $s' <<<"$state" >/dev/null ||
  fail "the panel does not show \"$spaced\": $(jq -c .screen.NivelSuperado <<<"$state")"

send "press BotonContinuar"
send "wait 0.7"
state=$(ask state)
jq -e '.screen.NivelSuperado.visible == false and .screen.Nivel == "2" and .screen.Monedas == "404"
    and ([.screen.Casillas[] | select(.esta_libre)] | length) == (.record.entrada.solution | length)' \
  <<<"$state" >/dev/null || fail "level 2 is not up after continue: $(jq -c .screen <<<"$state")"

# Two letters in, then a killed process: the same boxes come back.
send "press Letra 0"
send "press Letra 1"
before=$(ask state)
send restart
play
after=$(ask state)
[ "$(jq -c .screen.Casillas <<<"$before")" = "$(jq -c .screen.Casillas <<<"$after")" ] ||
  fail "the boxes changed across a restart"
[ "$(jq -c .screen.Letras <<<"$before")" = "$(jq -c .screen.Letras <<<"$after")" ] ||
  fail "the letters changed across a restart"

finish
echo "play_level: ok"
