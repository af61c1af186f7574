#!/usr/bin/env bash
# The window under a real window manager (openbox on a virtual display): started and closed
# five times, it opens where it was left each time, so the stored place never creeps.
#   window_place.sh PICTOLEX
set -uo pipefail
game=$1
for tool in xvfb-run openbox; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: no $tool here"; exit 77; }
done
if [ -z "${PICTOLEX_UNDER_XVFB:-}" ]; then
  PICTOLEX_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy XDG_DATA_HOME
XDG_DATA_HOME=$(mktemp -d)
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null; rm -rf "$XDG_DATA_HOME"' EXIT
sleep 1
places=()
for run in 1 2 3 4 5; do
  "$game" >/dev/null 2>&1 &
  pid=$!
  sleep 3
  kill -TERM $pid
  wait $pid
  place=$(grep -h '^window ' "$XDG_DATA_HOME"/*/*/settings.txt 2>/dev/null)
  echo "run $run: $place"
  places+=("$place")
done
[ -n "${places[0]}" ] || { echo "FAIL: no place stored"; exit 1; }
for p in "${places[@]}"; do
  [ "$p" = "${places[0]}" ] || { echo "FAIL: the window moved between runs"; exit 1; }
done
echo "ok: the same place after five runs"
