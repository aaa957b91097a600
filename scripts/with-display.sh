#!/usr/bin/env bash
# Runs a command on a private X display: Xvfb plus the openbox window manager,
# both stopped by process id when the command ends.
#   scripts/with-display.sh [--dual] COMMAND...
# --dual shows two 1024x768 monitors side by side (RandR monitors on one
# 2048x768 screen; Xvfb lays Xinerama screens on top of each other).
set -euo pipefail

screens=(-screen 0 1280x800x24)
dual=""
if [ "${1:-}" = "--dual" ]; then
    screens=(-screen 0 2048x768x24)
    dual=1
    shift
fi

display=""
for n in $(seq 90 150); do
    if [ ! -e "/tmp/.X${n}-lock" ] && [ ! -e "/tmp/.X11-unix/X${n}" ]; then
        display=":$n"
        break
    fi
done
[ -n "$display" ] || { echo "with-display: no free display number" >&2; exit 1; }

logdir=$(mktemp -d)
Xvfb "$display" "${screens[@]}" -nolisten tcp -noreset >"$logdir/xvfb.log" 2>&1 &
xvfb_pid=$!
wm_pid=""
cleanup() {
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    rm -rf "$logdir"
}
trap cleanup EXIT

for _ in $(seq 1 100); do
    DISPLAY="$display" xdpyinfo >/dev/null 2>&1 && break
    kill -0 "$xvfb_pid" 2>/dev/null || { cat "$logdir/xvfb.log" >&2; exit 1; }
    sleep 0.1
done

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
    sleep 0.1
done

status=0
DISPLAY="$display" QT_QPA_PLATFORM=xcb "$@" || status=$?
exit $status
