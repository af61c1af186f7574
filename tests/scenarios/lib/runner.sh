# Shared by the interactive scenario scripts: a runner on a fresh data directory as a
# coprocess, and the ways a script talks to it.
#   source lib/runner.sh SIM SEED
set -euo pipefail
sim=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

coproc SIM { "$sim" --data-dir "$dir" --seed "$2"; }
send() { echo "$1" >&"${SIM[1]}"; }
ask() { send "$1"; read -r line <&"${SIM[0]}"; echo "$line"; }
# Past the splash and the menu, to the level.
play() { send "wait 1.6"; send "press BotonJugar"; send "wait 1"; }
# Ends the runner and waits for it to go.
finish() { exec {SIM[1]}>&-; wait "$SIM_PID"; }
# Presses the first shown letter button carrying $1, as `state` $2 shows them; prints the
# state after the press.
press_letter() {
  local index
  index=$(jq --arg l "$1" \
    '[.screen.Letras | to_entries[] | select(.value.l == $l and .value.esta_removida == false)][0].key' <<<"$2")
  [ "$index" != null ] || fail "letter $1 is not on offer"
  send "press Letra $index"
  ask state
}
