#!/usr/bin/env bash
# Both programs under a file-size limit (ulimit -f) and with hostile things at the settings'
# name: a save too big for the limit is an ordinary failed save, told on stderr, and the run
# goes on to end normally; a settings file that is not one costs the defaults and one line.
set -uo pipefail
sim=$1
game=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
source "$(dirname "$0")/process.sh"

# The runner: the first level's set-up writes the whole level order, far over 16 KiB.
printf 'start\nstate\n' | (ulimit -f 16; exec "$sim" --data-dir "$dir/sim") \
  >"$dir/sim.out" 2>"$dir/sim.err"
status=$?
[ "$status" -eq 0 ] || fail "the runner under ulimit -f ended with status $status: $(cat "$dir/sim.err")"
grep -q "progress not saved: the save file is far too big" "$dir/sim.err" ||
  fail "the runner did not say the save failed: $(cat "$dir/sim.err")"
grep -q '"failing":"the save file is far too big"' "$dir/sim.out" ||
  fail "the runner's state does not show the failing save: $(cat "$dir/sim.out")"

# The window, on SDL's dummy video driver: it saves at start-up, then plays on until SIGTERM.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
(ulimit -f 16; XDG_DATA_HOME="$dir/xdg" exec "$game") >"$dir/game.out" 2>"$dir/game.err" &
pid=$!
for _ in $(seq 200); do grep -q "progress not saved" "$dir/game.err" 2>/dev/null && break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null || { wait "$pid"; fail "the window under ulimit -f ended with status $?: $(cat "$dir/game.err")"; }
grep -q "progress not saved: the save file is far too big" "$dir/game.err" ||
  fail "the window did not say the save failed: $(cat "$dir/game.err")"
kill -TERM "$pid"
ended_within "$pid" "the window under ulimit -f" 20
status=$?
[ "$status" -eq 0 ] || fail "the window under ulimit -f ended with status $status"

# A FIFO as the runner's settings: no wait for a writer that never comes.
mkdir -p "$dir/fifo"
mkfifo "$dir/fifo/settings.txt"
printf 'start\nstate\n' | timeout 30 "$sim" --data-dir "$dir/fifo" >"$dir/fifo.out" 2>"$dir/fifo.err"
status=$?
[ "$status" -eq 0 ] || fail "the runner with a FIFO for settings ended with status $status"
[ "$(grep -c "settings.txt" "$dir/fifo.err")" -eq 1 ] ||
  fail "not one line naming the settings file: $(cat "$dir/fifo.err")"
grep -q '"sound":true' "$dir/fifo.out" || fail "the default sound setting is not in use"

# A link to an endless device as the window's settings: read never, replaced at the exit.
mkdir -p "$dir/zero/Tolvane/Pictolex"
ln -s /dev/zero "$dir/zero/Tolvane/Pictolex/settings.txt"
XDG_DATA_HOME="$dir/zero" "$game" >"$dir/zero.out" 2>"$dir/zero.err" &
pid=$!
for _ in $(seq 200); do [ -f "$dir/zero/Tolvane/Pictolex/data.dat" ] && break; sleep 0.1; done
[ -f "$dir/zero/Tolvane/Pictolex/data.dat" ] || fail "the window did not start: $(cat "$dir/zero.err")"
kill -TERM "$pid"
ended_within "$pid" "the window with a link for settings" 20
status=$?
[ "$status" -eq 0 ] || fail "the window with a link for settings ended with status $status: $(cat "$dir/zero.err")"
grep -q "settings.txt cannot be read" "$dir/zero.err" || fail "no word of the settings file: $(cat "$dir/zero.err")"
[ -f "$dir/zero/Tolvane/Pictolex/settings.txt" ] && [ ! -L "$dir/zero/Tolvane/Pictolex/settings.txt" ] ||
  fail "the settings were not written as a file of their own"
echo "ok: both programs under ulimit -f and with hostile settings"
