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

# The cases are picked from what seed 5's first level deals, so they hold for any pack.
first=$(printf '%b\nstate\n' "$level" | "$sim" --data-dir "$(mktemp -d -p "$dir")" --seed 5)
answer=$(jq -r .record.entrada.solution <<<"$first")
letters=$(jq -r '[.screen.Letras[].l] | join("")' <<<"$first")
# The buttons that spell the answer, each the first shown one carrying its letter then.
spell=$(jq -r --arg w "$answer" '[.screen.Letras[].l] as $ls |
  reduce ($w | split(""))[] as $c ([]; . as $used | . + [[range(0; 12)]
    | map(select($ls[.] == $c and ((. as $i | $used | any(. == $i)) | not))) | first])
  | map("press Letra \(.)") | join("\\n")' <<<"$first")
keys=$(sed 's/./key &\\n/g; s/\\n$//' <<<"$answer")
# A letter on two buttons, one on just one, one on none.
twice=$(grep -o . <<<"$letters" | sort | uniq -d | head -n 1)
once=$(grep -o . <<<"$letters" | sort | uniq -u | head -n 1)
none=$(comm -23 <(printf '%s\n' {A..Z}) <(grep -o . <<<"$letters" | sort -u) | head -n 1)
index_of() { jq --arg l "$1" --argjson n "${2:-0}" \
  '[.screen.Letras | to_entries[] | select(.value.l == $l) | .key][$n]' <<<"$first"; }

first_letter=${answer:0:1}
i=$(index_of "$first_letter")
key_is_touch "a letter" "$level" "key $first_letter" "press Letra $i" \
  "$sounds == [\"SonidoInsertarLetra\"] and .state.record.letras_removidas_de_letras == [$i]"
if [ -n "$twice" ]; then
  # Two buttons carry it: the first shown one each time, whatever the key's case.
  a=$(index_of "$twice" 0) b=$(index_of "$twice" 1)
  lower=$(tr 'A-Z' 'a-z' <<<"$twice")
  key_is_touch "a letter twice" "$level" "key $twice\nkey $lower" "press Letra $a\npress Letra $b" \
    ".state.record.letras_removidas_de_letras == [$a, $b]"
fi
key_is_touch "the last letter, solving" "$level" "$keys" "$spell" \
  ".state.record.nivel == 2 and ($sounds | last) == \"SonidoPalabraCorrecta\""
key_is_touch "backspace" "$level\npress Letra 0\npress Letra 1\npress Casilla 0\npress Letra 2" \
  'key Backspace' 'press Casilla 1' \
  "$sounds == [\"SonidoRemoverLetra\"] and .state.record.letras_removidas_de_letras == [2]"
key_is_touch "return on the menu" "$menu" 'key Return' 'press BotonJugar' \
  "$sounds == [\"SonidoClic\"] and .state.screen.MenuPrincipal.visible == false"
key_is_touch "space on the panel" "$level\n$spell\nwait 2" \
  'key Space' 'press BotonContinuar' \
  "$sounds == [\"SonidoClic\"] and .state.screen.NivelSuperado.visible == false
   and .state.screen.Nivel == \"2\""
key_is_touch "escape in the level" "$level" 'key Escape' 'press BotonAtras' \
  "$sounds == [\"SonidoClic\"] and .state.screen.MenuPrincipal.visible"
# Over the enlarged photo it closes the photo, as pressing the photo does.
key_is_touch "escape on the enlarged photo" "$level\npress Foto 0" 'key Escape' \
  'press FotoAmpliada' "$sounds == [] and .state.screen.FotoAmpliada.visible == false
   and .state.screen.MenuPrincipal.visible == false"

does_nothing "a letter no button carries" "$level" "key $none"
does_nothing "a letter whose buttons are all used" "$level\npress Letra $(index_of "$once")" "key $once"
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
