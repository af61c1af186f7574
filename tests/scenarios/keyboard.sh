#!/usr/bin/env bash
# Each key does what the touch it stands for does: the same record, screen, saves and sounds,
# from the same start; and keys with nothing to press do nothing at all.
set -euo pipefail
sim=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Plays `prefix` on a fresh data directory, then `action` and two seconds; prints the state
# and the log of what happened after the prefix.
run() {
  local d
  d=$(mktemp -d -p "$dir")
  printf '%b\nlog\n%b\nwait 2\nstate\nlog\n' "$1" "$2" | "$sim" --data-dir "$d" --seed 5 | tail -n 2
}

# key_is_touch NAME PREFIX KEYS TOUCHES CHECK: the keys and the touches give the same state
# and log, and CHECK (jq, on {state, log}) holds, so neither did nothing.
key_is_touch() {
  local by_key by_touch
  by_key=$(run "$2" "$3")
  by_touch=$(run "$2" "$4")
  [ "$by_key" = "$by_touch" ] ||
    fail "$1: the keys and the touches differ:$(diff <(jq . <<<"$by_key") <(jq . <<<"$by_touch") | head -20)"
  jq -se "{state: .[0], log: .[1]} | $5" <<<"$by_key" >/dev/null || fail "$1: $5 does not hold: $by_key"
}

# does_nothing NAME PREFIX KEYS: the same state and log as with no keys at all.
does_nothing() {
  local without with
  without=$(run "$2" "")
  with=$(run "$2" "$3")
  [ "$with" = "$without" ] ||
    fail "$1: the keys did something:$(diff <(jq . <<<"$without") <(jq . <<<"$with") | head -20)"
}

sounds='[.log.events[] | select(.type == "sound") | .name]'
menu='start\nwait 1.6'
level="$menu\npress BotonJugar\nwait 1"

# Seed 5 opens on RICE, with the letters T O C R D U I L E M C Y.
answer=$(printf '%b\nstate\n' "$level" | "$sim" --data-dir "$(mktemp -d -p "$dir")" --seed 5 |
  jq -r .record.entrada.solution)
[ "$answer" = RICE ] || fail "seed 5 no longer opens on RICE but on $answer; pick the cases anew"

key_is_touch "a letter" "$level" 'key R' 'press Letra 3' \
  "$sounds == [\"SonidoInsertarLetra\"] and .state.record.letras_removidas_de_letras == [3]"
# Two buttons carry C: the first shown one each time.
key_is_touch "a letter twice" "$level" 'key C\nkey c' 'press Letra 2\npress Letra 10' \
  '.state.record.letras_removidas_de_letras == [2, 10]'
key_is_touch "the last letter, solving" "$level" 'key R\nkey I\nkey C\nkey E' \
  'press Letra 3\npress Letra 6\npress Letra 2\npress Letra 8' \
  ".state.record.nivel == 2 and ($sounds | last) == \"SonidoPalabraCorrecta\""
# Backspace takes the rightmost placed letter, here not the last one placed: the third letter
# went into the first box, emptied before it.
key_is_touch "backspace" "$level\npress Letra 0\npress Letra 1\npress Casilla 0\npress Letra 2" \
  'key Backspace' 'press Casilla 1' \
  "$sounds == [\"SonidoRemoverLetra\"] and .state.record.letras_removidas_de_letras == [2]"
key_is_touch "return on the menu" "$menu" 'key Return' 'press BotonJugar' \
  "$sounds == [\"SonidoClic\"] and .state.screen.MenuPrincipal.visible == false"
key_is_touch "space on the panel" "$level\npress Letra 3\npress Letra 6\npress Letra 2\npress Letra 8\nwait 2" \
  'key Space' 'press BotonContinuar' \
  "$sounds == [\"SonidoClic\"] and .state.screen.NivelSuperado.visible == false
   and .state.screen.Nivel == \"2\""
key_is_touch "escape in the level" "$level" 'key Escape' 'press BotonAtras' \
  "$sounds == [\"SonidoClic\"] and .state.screen.MenuPrincipal.visible"
# Over the enlarged photo it closes the photo, as pressing the photo does.
key_is_touch "escape on the enlarged photo" "$level\npress Foto 0" 'key Escape' \
  'press FotoAmpliada' "$sounds == [] and .state.screen.FotoAmpliada.visible == false
   and .state.screen.MenuPrincipal.visible == false"

does_nothing "a letter no button carries" "$level" 'key Z'
does_nothing "a letter whose buttons are all used" "$level\npress Letra 3" 'key R'
does_nothing "a letter under the menu" "$menu" 'key C'
does_nothing "backspace with no letter placed" "$level" 'key Backspace'
does_nothing "return in the level" "$level" 'key Return\nkey Keypad_Enter'
does_nothing "letters while the offer is up" "$level\npress BotonRevelarLetra\nwait 1" \
  'key C\nkey Backspace\nkey Return'
does_nothing "keys the game does not use" "$level" 'key F1\nkey Tab\nkey 5'
does_nothing "keys under the splash" 'start' 'key Return\nkey C\nkey Escape'

out=$(printf '%b\nlog\nkey F11\nlog\n' "$level" | "$sim" --data-dir "$(mktemp -d -p "$dir")" --seed 5 | tail -n 1)
[ "$(jq -c '[.events[].type]' <<<"$out")" = '["fullscreen"]' ] || fail "F11 is not the window's: $out"

echo "keyboard: ok"
