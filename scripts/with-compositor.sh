#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Wisplet developers
# SPDX-License-Identifier: MIT
# Runs a command under a private Wayland compositor, with its XWayland, all
# stopped by process id when the command ends. The command's exit code is the
# script's.
#   scripts/with-compositor.sh weston|mutter [--native] COMMAND...
# weston draws into a private Xvfb (with the x11 backend; its headless one
# cannot take screenshots here); mutter runs headless on a 1280x800 virtual
# monitor with a session bus of its own.
# The command sees WAYLAND_DISPLAY, DISPLAY (the compositor's XWayland, with
# XAUTHORITY where the compositor wants one), WISPLET_PRIVATE_DISPLAY (which
# the on-screen suites require), WISPLET_COMPOSITOR (weston or mutter) and,
# under weston, WISPLET_SCREEN_DISPLAY: the Xvfb that shows what weston draws.
# Qt programs run on XWayland (QT_QPA_PLATFORM=xcb), or natively with --native.
set -euo pipefail

usage() { echo "usage: with-compositor.sh weston|mutter [--native] COMMAND..." >&2; exit 2; }
compositor="${1:-}"
case "$compositor" in weston|mutter) shift ;; *) usage ;; esac
platform=xcb
if [ "${1:-}" = "--native" ]; then
    platform=wayland
    shift
fi
[ $# -gt 0 ] || usage

logdir=$(mktemp -d)
runtime="$logdir/runtime"
mkdir -m 700 "$runtime"
socket="wisplet-$$"
pids=()
cleanup() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[$i]}" 2>/dev/null || true
        wait "${pids[$i]}" 2>/dev/null || true
    done
    rm -rf "$logdir"
}
trap cleanup EXIT

fail() {
    echo "with-compositor: $1" >&2
    cat "$logdir"/*.log >&2 2>/dev/null || true
    exit 1
}

# Waits up to 30 s for a line of the compositor's log that names its X display.
x_display_from_log() {
    local pattern="$1" log="$2" line
    for _ in $(seq 1 300); do
        line=$(grep -o -E "$pattern" "$log" 2>/dev/null | head -n 1) || true
        [ -n "$line" ] && { echo "${line##* }"; return 0; }
        kill -0 "${pids[-1]}" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

export XDG_RUNTIME_DIR="$runtime"
unset WAYLAND_DISPLAY DISPLAY XAUTHORITY
screen_display=""

case "$compositor" in
weston)
    mkfifo "$logdir/displayfd"
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset \
        3>"$logdir/displayfd" >"$logdir/xvfb.log" 2>&1 &
    pids+=($!)
    number=""
    read -r -t 30 number <"$logdir/displayfd" || true
    [ -n "$number" ] || fail "Xvfb did not start"
    screen_display=":$number"
    # No panel: nothing covers the desktop, and no launcher in its top-left corner takes a stray click.
    printf '[core]\nidle-time=0\n[shell]\npanel-position=none\nlocking=false\n' >"$logdir/weston.ini"
    DISPLAY="$screen_display" weston --config="$logdir/weston.ini" --backend=x11-backend.so --use-pixman --xwayland \
        --socket="$socket" --width=1280 --height=800 >"$logdir/weston.log" 2>&1 &
    pids+=($!)
    xdisplay=$(x_display_from_log 'xserver listening on display :[0-9]+' "$logdir/weston.log") \
        || fail "weston did not start its XWayland"
    ;;
mutter)
    # Its own session bus, and its pid for the cleanup: dbus-run-session
    # would not pass a kill on.
    dbus-run-session -- bash -c 'echo $$ >"$0/mutter.pid"; exec mutter --headless --wayland \
        --virtual-monitor 1280x800 --wayland-display "$1" 2>&1' "$logdir" "$socket" >"$logdir/mutter.log" 2>&1 &
    pids+=($!)
    ;;
esac

for _ in $(seq 1 300); do
    [ -S "$runtime/$socket" ] && break
    kill -0 "${pids[-1]}" 2>/dev/null || fail "$compositor stopped"
    sleep 0.1
done
[ -S "$runtime/$socket" ] || fail "$compositor did not open its Wayland socket"

if [ "$compositor" = mutter ]; then
    [ -s "$logdir/mutter.pid" ] && pids+=("$(cat "$logdir/mutter.pid")")
    xdisplay=$(x_display_from_log 'Using public X11 display :[0-9]+' "$logdir/mutter.log") \
        || fail "mutter did not start its XWayland"
    auth=$(ls "$runtime"/.mutter-Xwaylandauth.* 2>/dev/null | head -n 1) || true
    [ -n "$auth" ] && export XAUTHORITY="$auth"
fi

status=0
WAYLAND_DISPLAY="$socket" DISPLAY="$xdisplay" WISPLET_PRIVATE_DISPLAY="$xdisplay" \
    WISPLET_COMPOSITOR="$compositor" WISPLET_SCREEN_DISPLAY="$screen_display" \
    QT_QPA_PLATFORM="$platform" "$@" || status=$?
exit $status
