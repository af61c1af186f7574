#!/usr/bin/env bash
# The sound toggle: off on the menu, nothing is heard and every wait keeps its length; the
# setting survives a restart in its own file, the save untouched; on again from the level.
set -euo pipefail
sim=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Seed 5 opens on CAR: C, A and R are letters 3, 6 and 9.
solve='press Letra 3\npress Letra 6\npress Letra 9'
# The menu and the panel, sampled every 0.05 s from play to past continue.
timeline() {
  printf 'press BotonJugar\n'
  for _ in $(seq 20); do printf 'wait 0.05\nstate\n'; done
  printf '%b\n' "$solve"
  for _ in $(seq 40); do printf 'wait 0.05\nstate\n'; done
  printf 'press BotonContinuar\n'
  for _ in $(seq 20); do printf 'wait 0.05\nstate\n'; done
}
shape='[.t, .screen.MenuPrincipal.visible, .screen.MenuPrincipal.opacity,
         .screen.NivelSuperado.visible, .screen.NivelSuperado.opacity, .screen.Nivel]'

heard="$dir/heard"
mkdir "$heard"
heard_times=$({ printf 'start\nwait 1.6\n'; timeline; } | "$sim" --data-dir "$heard" --seed 5 |
  jq -c "$shape")

muted="$dir/muted"
mkdir "$muted"
coproc SIM { "$sim" --data-dir "$muted" --seed 5; }
send() { echo "$1" >&"${SIM[1]}"; }
ask() { send "$1"; read -r line <&"${SIM[0]}"; echo "$line"; }

send start
send "wait 1.6"
ask log >/dev/null
saved=$(sha256sum <"$muted/data.dat")
send "press BotonSonido"
log=$(ask log)
[ "$(jq -c .events <<<"$log")" = '[{"sound":"off","type":"settings"}]' ] ||
  fail "turning the sound off is no more than the setting: $log"
jq -e '.settings.sound == false' <<<"$(ask state)" >/dev/null || fail "the setting is not off"
[ "$(sha256sum <"$muted/data.dat")" = "$saved" ] || fail "the toggle wrote the save"
grep -qx 'sound off' "$muted/settings.txt" || fail "no 'sound off' in settings.txt"

# A new process reads the setting back.
send restart
send "wait 1.6"
state=$(ask state)
jq -e '.settings.sound == false' <<<"$state" >/dev/null || fail "the sound came back on after a restart"
# The same timeline, in a game whose sounds were all made while the sound was off (through the
# running runner: its pipes do not reach a subshell).
timeline >"$dir/timeline"
muted_times=
while IFS= read -r line; do
  if [ "$line" = state ]; then
    state=$(ask state)
    muted_times+=$(jq -c "$shape" <<<"$state")$'\n'
  else
    send "$line"
  fi
done <"$dir/timeline"
muted_times=${muted_times%$'\n'}
[ "$muted_times" = "$heard_times" ] ||
  fail "the waits changed with the sound off:$(diff <(echo "$heard_times") <(echo "$muted_times") | head)"
log=$(ask log)
[ "$(jq '[.events[] | select(.type == "sound")] | length' <<<"$log")" = 0 ] ||
  fail "sounds were played with the sound off: $log"

# In the level it is the top bar's toggle that a finger reaches.
send "press BotonSonido"
log=$(ask log)
[ "$(jq -c '[.events[] | .sound // .name]' <<<"$log")" = '["on","SonidoClic"]' ] ||
  fail "turning the sound on again from the level: $log"
send restart
jq -e '.settings.sound == true' <<<"$(ask state)" >/dev/null || fail "the sound is off after a restart"

exec {SIM[1]}>&-
wait "$SIM_PID"
echo "sound_setting: ok"
