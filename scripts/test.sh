#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Wisplet developers
# SPDX-License-Identifier: MIT
# Installs what is missing, builds, and runs every test: the offscreen suites,
# the on-screen suites on a private X display with a window manager (and one
# beside the Orca screen reader), the Wayland suites under private
# compositors, then all
# of them again in the sanitizer build, so that every change is also checked
# for memory faults, leaks and undefined behaviour, on screen too.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/bootstrap.sh

# The test presets leave the number of parallel suites to ctest, which reads it here.
export CTEST_PARALLEL_LEVEL="${CTEST_PARALLEL_LEVEL:-$(nproc)}"

# In CI a compiler warning fails the build; a local run only shows it.
werror=OFF
[ "${CI:-}" = true ] && werror=ON
cmake --preset default -DWISPLET_WARNINGS_AS_ERRORS="$werror" >/dev/null
cmake --preset asan -DWISPLET_WARNINGS_AS_ERRORS="$werror" >/dev/null

cmake --workflow --preset default   # configure, build, offscreen suites
bash scripts/with-display.sh ctest --preset onscreen
bash scripts/with-display.sh --dual ctest --preset onscreen-dual
# The same under the managers of other desktops: KDE's, with its compositing,
# and icewm, with its own task bar; tint2's task bar beside openbox. The
# sanitizer build runs under openbox only: what differs between managers is
# window-system behaviour, which the plain build shows.
bash scripts/with-display.sh --wm kwin_x11 ctest --preset onscreen
bash scripts/with-display.sh --wm icewm ctest --preset onscreen
bash scripts/with-display.sh --panel tint2 ctest --preset onscreen -R tst_desktop
# Under Wayland compositors: X11 clients of weston's and mutter's XWayland, and native clients of weston.
bash scripts/with-compositor.sh weston ctest --preset xwayland
bash scripts/with-compositor.sh mutter ctest --preset xwayland
bash scripts/with-compositor.sh weston --native ctest --preset wayland
bash scripts/with-display.sh ctest --preset onscreen-orca   # beside a headless Orca
cmake --workflow --preset asan      # the same under AddressSanitizer and UndefinedBehaviorSanitizer
bash scripts/with-display.sh ctest --preset asan-onscreen
bash scripts/with-compositor.sh weston ctest --preset asan-xwayland
bash scripts/with-compositor.sh mutter ctest --preset asan-xwayland
bash scripts/with-compositor.sh weston --native ctest --preset asan-wayland
bash scripts/with-display.sh --dual ctest --preset asan-onscreen-dual
