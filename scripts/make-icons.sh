#!/usr/bin/env bash
# Draws the program's icon at every size of its icon group (needs ImageMagick).
# The icons are committed; run this only to change the picture.
set -euo pipefail
res="$(dirname "$0")/../res"
out="$res/icons"
mkdir -p "$out"
master=$(mktemp --suffix=.png)
trap 'rm -f "$master"' EXIT
# A dark blue tile with a golden rune: a staff with two branches and a ring, the key's sign.
convert -size 256x256 xc:none \
    -fill '#1d3557' -draw 'roundrectangle 8,8 248,248 48,48' \
    -fill none -stroke '#e9c46a' -strokewidth 18 -draw 'circle 128,128 128,44' \
    -stroke '#f4e4b0' -strokewidth 20 -draw 'line 128,56 128,200' \
    -draw 'line 128,96 176,68' -draw 'line 128,96 80,68' \
    -draw 'line 128,150 172,188' -draw 'line 128,150 84,188' \
    "$master"
# Every image of the icon group, as its list names them: size-depth.
for image in $(grep -E '^[0-9]+x[0-9]+-[0-9]+$' "$res/icon-group.txt"); do
    size=${image%-*}
    depth=${image##*-}
    case $depth in
        4) convert "$master" -resize "$size" -colors 16 "PNG8:$out/$image.png" ;;
        8) convert "$master" -resize "$size" -colors 256 "PNG8:$out/$image.png" ;;
        *) convert "$master" -resize "$size" "PNG32:$out/$image.png" ;;
    esac
done
