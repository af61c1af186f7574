#!/usr/bin/env bash
# A first start writes the defaults, then sets level 1 up in one more save; a restart shows
# the same record and screen; the save file gives nothing away.
set -euo pipefail
sim=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

out=$(printf 'start\nlog\nstate\nrestart\nlog\nstate\n' | "$sim" --data-dir "$dir" --seed 11)
log1=$(sed -n 1p <<<"$out"); state1=$(sed -n 2p <<<"$out")
log2=$(sed -n 3p <<<"$out"); state2=$(sed -n 4p <<<"$out")

[ -f "$dir/data.dat" ] || fail "no data.dat written"
[ "$(jq '[.events[] | select(.type == "save")] | length' <<<"$log1")" = 2 ] ||
  fail "a first start saves the defaults and then the set-up, twice in all: $log1"
[ "$(jq '[.events[] | select(.type == "save")] | length' <<<"$log2")" = 0 ] ||
  fail "a restart saves nothing: $log2"

jq -e '.record | .primera_vez == false and .nivel == 1 and .monedas == 400
       and .photodata_len == 1019 and (.ruta_fotos | length) == 4
       and (.posibles_letras | length) == 12 and .entrada.poolId == 1
       and (.indices_revelar | length) == (.entrada.solution | length)' <<<"$state1" >/dev/null ||
  fail "level 1 is not set up: $state1"
jq -e '.screen | .Nivel == "1" and .Monedas == "400" and (.Letras | length) == 12
       and (.Fotos | length) == 4' <<<"$state1" >/dev/null || fail "the screen does not show level 1"
[ "$(jq -c '.screen.Casillas | length' <<<"$state1")" = "$(jq '.record.entrada.solution | length' <<<"$state1")" ] ||
  fail "one box per letter"

[ "$(jq -c .record <<<"$state1")" = "$(jq -c .record <<<"$state2")" ] || fail "the record changed across a restart"
[ "$(jq -c .screen <<<"$state1")" = "$(jq -c .screen <<<"$state2")" ] || fail "the screen changed across a restart"

# The file is sealed: no key name, answer or credit line can be read in it. The answer is
# looked for as it would be stored (a CBOR text header byte, then the letters): three bare
# letters turn up in random bytes too often to mean anything.
answer=$(jq -r .record.entrada.solution <<<"$state1")
header=$(printf "\\x$(printf %x $((0x60 + ${#answer})))")
credit=$(jq -r .record.entrada.copyright1 <<<"$state1")
for word in nivel monedas photodata solution posibles_letras "$header$answer" "$credit"; do
  if grep -a -q -- "$word" "$dir/data.dat"; then fail "data.dat shows \"$word\""; fi
done
echo "first_start: ok"
