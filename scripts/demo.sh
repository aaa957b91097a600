#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Wisplet developers
# SPDX-License-Identifier: MIT
# Installs what is missing, builds, and shows a message balloon next to the
# demo's character. Without a display it starts a private one and saves a
# screenshot instead.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/bootstrap.sh
cmake --preset default
cmake --build --preset default --target wisplet-demo
demo=build/default/examples/demo/wisplet-demo

# On Wayland the demo itself picks XWayland where there is one (DISPLAY), else native Wayland.
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$demo" "$@"
fi
echo "demo: no display; running on a private one and saving build/demo.png"
bash scripts/with-display.sh "$demo" --screenshot build/demo.png "$@"
