#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the offscreen suites,
# then the on-screen suites on a private X display with a window manager.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/bootstrap.sh
cmake --preset default
cmake --build --preset default
ctest --preset default -LE onscreen -j "$(nproc)"
bash scripts/with-display.sh ctest --preset default -L 'onscreen$'
bash scripts/with-display.sh --dual ctest --preset default -L onscreen-dual
