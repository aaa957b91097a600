#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Wisplet developers
# SPDX-License-Identifier: MIT
# Renders every kind of balloon beside the demo character, at scale 1 and 2,
# on a private display, into docs/screenshots/ (KIND.png, KIND@2x.png),
# each cropped to the balloon and the character. The README shows them.
# Where ImageMagick is installed the pictures are stored with a palette,
# which halves them and, for these flat colours, looks the same.
#   scripts/screenshots.sh [KIND...]     default: every kind the demo knows
set -euo pipefail
cd "$(dirname "$0")/.."

demo=build/default/examples/demo/wisplet-demo
if [ -z "${WISPLET_PRIVATE_DISPLAY:-}" ]; then
    cmake --preset default >/dev/null
    cmake --build --preset default --target wisplet-demo
    exec bash scripts/with-display.sh bash "$0" "$@"
fi

# The README's pictures show the demo's English texts, whatever the language of whoever renders them.
unset LC_ALL LC_MESSAGES LANGUAGE
export LANG=C.UTF-8

out=docs/screenshots
mkdir -p "$out"
if [ $# -gt 0 ]; then
    kinds=("$@")
else
    mapfile -t kinds < <("$demo" --kinds)
fi
for kind in "${kinds[@]}"; do
    for scale in 1 2; do
        file="$out/$kind.png"
        [ "$scale" = 1 ] || file="$out/$kind@${scale}x.png"
        QT_SCALE_FACTOR=$scale "$demo" --shoot "$kind" --screenshot "$file"
        if command -v convert >/dev/null; then
            # -strip: no time stamps, so an unchanged picture is an unchanged file.
            convert "$file" -strip -dither None -colors 256 "PNG8:$file"
        fi
        echo "$file"
    done
done
