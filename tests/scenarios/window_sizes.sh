#!/usr/bin/env bash
# Screenshots at the window sizes a desktop player may choose: the picture has the window's
# size, with the portrait canvas scaled to fit and centred between bars of the backdrop.
set -euo pipefail
sim=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Width and height from a PNG's header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}'; }

out=$(printf 'start\nwait 1.6\nscreenshot %s\nresize 1280 720\nscreenshot %s\nresize 540 1200\nscreenshot %s\nstate\n' \
  "$dir/canvas.png" "$dir/wide.png" "$dir/tall.png" | "$sim" --data-dir "$dir" --seed 5)
[ "$(png_size "$dir/canvas.png")" = "720 1280" ] || fail "the canvas shot is $(png_size "$dir/canvas.png")"
[ "$(png_size "$dir/wide.png")" = "1280 720" ] || fail "the wide shot is $(png_size "$dir/wide.png")"
[ "$(png_size "$dir/tall.png")" = "540 1200" ] || fail "the tall shot is $(png_size "$dir/tall.png")"
jq -e '.window == {"w": 540, "h": 1200}' <<<"$out" >/dev/null || fail "the state does not tell the size: $(jq -c .window <<<"$out")"
echo "window_sizes: ok"
