#!/usr/bin/env bash
# A missing or damaged file the game cannot run without stops it with a message naming the
# file; a missing or damaged puzzle picture is drawn as a placeholder and named once.
set -uo pipefail
sim=$1
root=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A copy of the runner with its own assets beside it, the pictures linked from the tree.
make_game() {
  rm -rf "$dir/game" "$dir/data"
  mkdir -p "$dir/game/assets"
  cp "$sim" "$dir/game/pictolex-sim"
  cp -r "$root/assets/fonts" "$root/assets/sonidos" "$root/assets/ui" "$root/assets/catalog.tsv" \
    "$dir/game/assets/"
  cp -rs "$root/assets/fotos" "$dir/game/assets/fotos"
}
run() { printf 'start\nstate\n' | "$dir/game/pictolex-sim" --data-dir "$dir/data" 2>&1 >/dev/null; }

make_game
run >/dev/null || fail "the copied game does not start"
"$dir/game/pictolex-sim" --version | grep -qF "resources: \"$dir/game/" ||
  fail "--version does not name the resources in use: $("$dir/game/pictolex-sim" --version)"

check_stops() {
  local what=$1 file=$2 damage=$3
  make_game
  eval "$damage"
  out=$(run) && fail "$what: the game started"
  grep -qF "$dir/game/$file" <<<"$out" || fail "$what: the message does not name $file: $out"
  [ -e "$dir/data/data.dat" ] && fail "$what: a save was made"
  return 0
}
check_stops "a missing font" assets/fonts/display.ttf 'rm "$dir/game/assets/fonts/display.ttf"'
check_stops "a damaged font" assets/fonts/body.ttf 'head -c 2000 /dev/urandom >"$dir/game/assets/fonts/body.ttf"'
check_stops "a missing sound" assets/sonidos/clic.wav 'rm "$dir/game/assets/sonidos/clic.wav"'
check_stops "a cut sound" assets/sonidos/arpa.wav 'truncate -s 30 "$dir/game/assets/sonidos/arpa.wav"'
check_stops "a cut interface picture" assets/ui/moneda.png 'truncate -s 100 "$dir/game/assets/ui/moneda.png"'
check_stops "a folder as the catalog" assets/catalog.tsv \
  'rm "$dir/game/assets/catalog.tsv"; mkdir "$dir/game/assets/catalog.tsv"'
check_stops "an empty catalog" assets/catalog.tsv ': >"$dir/game/assets/catalog.tsv"'

# Level 1's pictures: one missing, one not a picture. Drawn twice, each is named once.
make_game
id=$(grep -v '^#' "$root/assets/catalog.tsv" | head -1 | cut -f1)
rm "$dir/game/assets/fotos/_${id}_2.webp"
rm "$dir/game/assets/fotos/_${id}_3.webp"
echo "not a picture" >"$dir/game/assets/fotos/_${id}_3.webp"
out=$(printf 'start\nscreenshot %s\nwait 1\nscreenshot %s\n' "$dir/a.png" "$dir/b.png" |
  "$dir/game/pictolex-sim" --data-dir "$dir/data" 2>&1 >/dev/null) || fail "a missing picture stopped the game: $out"
[ -s "$dir/b.png" ] || fail "no screenshot"
for n in 2 3; do
  [ "$(grep -c "_${id}_${n}.webp" <<<"$out")" = 1 ] || fail "picture $n not named once: $out"
done
grep -q "placeholder" <<<"$out" || fail "no word of the placeholder: $out"
[ "$(grep -c "_${id}_1.webp" <<<"$out")" = 0 ] || fail "a good picture was named: $out"
echo "assets: ok"
