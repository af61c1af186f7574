#!/usr/bin/env bash
# Both programs end promptly on SIGTERM and SIGINT, whatever they are doing, with the record
# already on disk; the window without a display says so at once instead of running unseen.
set -uo pipefail
sim=$1
game=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
source "$(dirname "$0")/process.sh"

for sig in TERM INT; do
  # Waiting for the next line of its script.
  mkfifo "$dir/in.$sig"
  "$sim" --data-dir "$dir/d$sig" <"$dir/in.$sig" >"$dir/out.$sig" 2>"$dir/err.$sig" &
  pid=$!
  exec 7>"$dir/in.$sig"
  printf 'start\nstate\n' >&7
  for _ in $(seq 100); do [ -s "$dir/out.$sig" ] && break; sleep 0.1; done
  [ -s "$dir/out.$sig" ] || fail "the runner did not start"
  kill -"$sig" "$pid"
  ended_within "$pid" "the runner waiting for its script on SIG$sig"
  status=$?
  exec 7>&-
  [ "$status" -ne 0 ] || fail "SIG$sig while waiting ended with status 0"
  grep -q "stopped by signal" "$dir/err.$sig" || fail "no word of the signal: $(cat "$dir/err.$sig")"
  [ -f "$dir/d$sig/data.dat" ] || fail "no record on disk"

  # In the middle of a day-long wait on the virtual clock.
  printf 'start\nstate\nwait 86400\n' | "$sim" --data-dir "$dir/w$sig" >"$dir/wout.$sig" 2>&1 &
  pid=$!
  for _ in $(seq 100); do [ -s "$dir/wout.$sig" ] && break; sleep 0.1; done
  sleep 0.5
  kill -"$sig" "$pid"
  ended_within "$pid" "the runner in a long wait on SIG$sig"
done

# The window, on SDL's dummy video driver asked for by name.
XDG_DATA_HOME="$dir/xdg" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" >"$dir/game.out" 2>&1 &
pid=$!
for _ in $(seq 200); do [ -f "$dir/xdg/Tolvane/Pictolex/data.dat" ] && break; sleep 0.1; done
[ -f "$dir/xdg/Tolvane/Pictolex/data.dat" ] || fail "the game did not start: $(cat "$dir/game.out")"
sleep 0.5
kill -TERM "$pid"
ended_within "$pid" "the game on SIGTERM"

# A second window on the same data: it says the game is running and leaves the file alone.
# (The first is started with SIGINT at its default: a shell starts background jobs with it
# ignored, as a terminal's Ctrl-C is not meant for them.)
XDG_DATA_HOME="$dir/xdg" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy python3 -c '
import os, signal, sys
signal.signal(signal.SIGINT, signal.SIG_DFL)
os.execv(sys.argv[1], sys.argv[1:])' "$game" >"$dir/first.out" 2>&1 &
first=$!
sleep 2
before=$(sha256sum <"$dir/xdg/Tolvane/Pictolex/data.dat")
XDG_DATA_HOME="$dir/xdg" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 20 "$game" >"$dir/second.out" 2>&1
status=$?
[ "$status" -eq 3 ] || fail "a second game ended with status $status: $(cat "$dir/second.out")"
grep -q "already running" "$dir/second.out" || fail "no word that the game is running"
[ "$(sha256sum <"$dir/xdg/Tolvane/Pictolex/data.dat")" = "$before" ] || fail "the second game touched data.dat"
kill -INT "$first"
ended_within "$first" "the game on SIGINT"

# No display, no driver asked for: a message at once.
start=$(date +%s)
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_DATA_HOME="$dir/xdg2" \
  timeout 30 "$game" 2>&1)
status=$?
[ "$status" -eq 1 ] || fail "without a display the game ended with status $status"
grep -q "no display found" <<<"$out" || fail "no word of the missing display: $out"
grep -q "xvfb-run" <<<"$out" || fail "no word of how to run it without a display"
[ $(( $(date +%s) - start )) -lt 20 ] || fail "it took more than 20 s to say so"
[ ! -e "$dir/xdg2/Tolvane/Pictolex/data.dat" ] || fail "without a display it still made a save"
echo "signals: ok"
