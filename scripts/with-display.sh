#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Wisplet developers
# SPDX-License-Identifier: MIT
# Runs a command on a private X display: Xvfb plus the openbox window manager,
# both stopped by process id when the command ends. The command's exit code
# is the script's.
#   scripts/with-display.sh [--dual] COMMAND...
# --dual shows two 1024x768 monitors side by side (RandR monitors on one
# 2048x768 screen; Xvfb lays Xinerama screens on top of each other).
# The command sees the display in DISPLAY and in WISPLET_PRIVATE_DISPLAY,
# which the on-screen suites require before they move the pointer. A suite
# that replaces the window manager writes the new one's id, one a line, to
# WISPLET_WM_PIDFILE; it is stopped with the first.
set -euo pipefail

screens=(-screen 0 1280x800x24)
dual=""
if [ "${1:-}" = "--dual" ]; then
    screens=(-screen 0 2048x768x24)
    dual=1
    shift
fi
[ $# -gt 0 ] || { echo "usage: with-display.sh [--dual] COMMAND..." >&2; exit 2; }

logdir=$(mktemp -d)
xvfb_pid=""
wm_pid=""
cleanup() {
    # Window managers a suite started in place of the first one, by their ids.
    if [ -s "$logdir/wm.pids" ]; then
        while read -r pid; do
            kill "$pid" 2>/dev/null || true
        done <"$logdir/wm.pids"
    fi
    if [ -n "$wm_pid" ]; then
        kill "$wm_pid" 2>/dev/null || true
        wait "$wm_pid" 2>/dev/null || true
    fi
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$logdir"
}
trap cleanup EXIT

# Xvfb takes the first free display itself and writes its number once it
# accepts connections: no guessing from lock files, no race with another
# server starting at the same time, no polling until it is up.
mkfifo "$logdir/displayfd"
Xvfb -displayfd 3 "${screens[@]}" -nolisten tcp -noreset \
    3>"$logdir/displayfd" >"$logdir/xvfb.log" 2>&1 &
xvfb_pid=$!
number=""
read -r -t 30 number <"$logdir/displayfd" || true
if [ -z "$number" ]; then
    echo "with-display: Xvfb did not start" >&2
    cat "$logdir/xvfb.log" >&2
    exit 1
fi
display=":$number"

if [ -n "$dual" ]; then
    # The first monitor takes over the screen's one output, the second has none.
    DISPLAY="$display" xrandr --setmonitor left 1024/271x768/203+0+0 screen >/dev/null
    DISPLAY="$display" xrandr --setmonitor right 1024/271x768/203+1024+0 none >/dev/null
fi

# A known desktop colour: on-screen tests look for it through cut-out corners.
DISPLAY="$display" xsetroot -solid '#5a7a9a' || true

DISPLAY="$display" openbox --sm-disable >"$logdir/openbox.log" 2>&1 &
wm_pid=$!
# The window manager is ready once it owns the EWMH check window.
for _ in $(seq 1 100); do
    DISPLAY="$display" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    kill -0 "$wm_pid" 2>/dev/null || { cat "$logdir/openbox.log" >&2; exit 1; }
    sleep 0.1
done

status=0
DISPLAY="$display" WISPLET_PRIVATE_DISPLAY="$display" WISPLET_WM_PIDFILE="$logdir/wm.pids" QT_QPA_PLATFORM=xcb "$@" || status=$?
exit $status
