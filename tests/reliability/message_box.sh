#!/usr/bin/env bash
# Whatever message box the window shows (the game already running, a damaged file at start),
# SIGTERM ends it promptly, and neither that nor a SIGKILL leaves the box's helper
# processes behind. The boxes need a display: the window runs under xvfb-run with SDL's X11
# driver.
set -uo pipefail
game=$1
root=$2
command -v xvfb-run >/dev/null || { echo "SKIPPED: xvfb-run is not installed"; exit 77; }
dir=$(mktemp -d)
first=
trap '[ -n "$first" ] && kill "$first" 2>/dev/null; rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The run below the display: starts the window, waits for its box, sends the signal, and
# checks that the window and everything it started are gone within 3 s.
cat >"$dir/under_display.sh" <<'INNER'
set -uo pipefail
sig=$1; shift
"$@" >"$OUT" 2>&1 &
pid=$!
# The box is up once the window has a child of its own that has started one too.
descendants() { local p; for p in $(pgrep -P "$1"); do echo "$p"; descendants "$p"; done; }
for _ in $(seq 100); do
  kids=$(descendants "$pid")
  [ "$(wc -w <<<"$kids")" -ge 2 ] && break
  sleep 0.1
done
[ "$(wc -w <<<"$kids")" -ge 2 ] || { echo "no box came up: $(cat "$OUT")"; kill -KILL "$pid"; exit 1; }
start=$(date +%s%N)
kill -"$sig" "$pid"
wait "$pid"
status=$?
# A process that is gone, or a zombie waiting for its reaper, is no longer running.
running() { local s; s=$(ps -o stat= -p "$1" 2>/dev/null) && [ "${s:0:1}" != Z ]; }
for _ in $(seq 30); do
  left=
  for p in $pid $kids; do running "$p" && left="$left $p"; done
  [ -z "$left" ] && break
  sleep 0.1
done
echo "status $status after $(( ($(date +%s%N) - start) / 1000000 )) ms"
[ -z "$left" ] || { echo "left running:$left"; ps -o pid,ppid,stat,args -p "${left# }"; exit 1; }
INNER

on_display() {
  local what=$1 sig=$2 expect=$3; shift 3
  out=$(OUT="$dir/out" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
    timeout 60 xvfb-run -a bash "$dir/under_display.sh" "$sig" "$@" 2>&1) ||
    fail "$what, SIG$sig: $out"
  grep -q "^status $expect " <<<"$out" || fail "$what, SIG$sig ended otherwise: $out"
  ms=$(sed -n 's/^status [0-9]* after \([0-9]*\) ms$/\1/p' <<<"$out")
  [ "$ms" -lt 2000 ] || fail "$what, SIG$sig took $ms ms"
  echo "$what, SIG$sig: ended in $ms ms with status $expect, no process left"
}

# The game already running on the same data folder.
XDG_DATA_HOME="$dir/xdg" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" >"$dir/first.out" 2>&1 &
first=$!
for _ in $(seq 200); do [ -f "$dir/xdg/Tolvane/Pictolex/data.dat" ] && break; sleep 0.1; done
[ -f "$dir/xdg/Tolvane/Pictolex/data.dat" ] || fail "the first game did not start: $(cat "$dir/first.out")"
export XDG_DATA_HOME="$dir/xdg"
on_display "already running" TERM 143 "$game"
on_display "already running" KILL 137 "$game"
grep -q "already running" "$dir/out" || fail "no word that the game is running: $(cat "$dir/out")"
kill -TERM "$first"
wait "$first"
first=

# A damaged interface picture, found by the check at start: a copy of the window with its own
# assets beside it.
mkdir -p "$dir/copy/assets"
cp "$game" "$dir/copy/pictolex"
cp -r "$root/assets/fonts" "$root/assets/sonidos" "$root/assets/ui" "$root/assets/catalog.tsv" \
  "$dir/copy/assets/"
truncate -s 40 "$dir/copy/assets/ui/video.png"
export XDG_DATA_HOME="$dir/xdg2"
on_display "a damaged picture at start" TERM 143 "$dir/copy/pictolex"
on_display "a damaged picture at start" KILL 137 "$dir/copy/pictolex"
grep -qF "$dir/copy/assets/ui/video.png" "$dir/out" || fail "the file is not named: $(cat "$dir/out")"
echo "message_box: ok"
