#!/bin/sh
# Renders the hand-written SVG icons in this folder to assets/ui/*.png at the
# fixed sizes the game lays them out at (transparent background).
# Usage: tools/ui/render_ui.sh   (needs rsvg-convert, from librsvg2-bin)
set -eu

here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$here/../../assets/ui" "$here/../../assets/web"

render() { # name size [output name [folder under assets]]
    dir="$here/../../assets/${4:-ui}"
    rsvg-convert --width "$2" --height "$2" --keep-aspect-ratio \
        --format png --output "$dir/${3:-$1}.png" "$here/$1.svg"
    echo "assets/${4:-ui}/${3:-$1}.png: $2x$2"
}

render flecha_atras 64
render revelar_letra 96
render moneda 112
render destello 256
render logo 512
# The web app's icons, at the sizes its manifest names: the page's alone, not the game's.
render logo 192 icon_192 web
render icon_maskable 512 icon_maskable web
render video 96
render sonido 128
render sonido_apagado 128
