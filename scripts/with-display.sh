#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Wisplet developers
# SPDX-License-Identifier: MIT
# Runs a command on a private X display: Xvfb plus a window manager (openbox
# unless told otherwise), all stopped by process id when the command ends.
# The command's exit code is the script's.
#   scripts/with-display.sh [--dual] [--wm NAME] [--panel tint2] COMMAND...
# --dual shows two 1024x768 monitors side by side (RandR monitors on one
# 2048x768 screen; Xvfb lays Xinerama screens on top of each other).
# --wm NAME runs another manager: openbox, kwin_x11 (with its compositing, on
# a session bus of its own), xfwm4 (with its compositor), icewm or fluxbox
# (each with its own task bar); each gets a private home for its settings.
# --panel tint2 adds tint2's task bar at the bottom of the screen.
# The command sees the display in DISPLAY and in WISPLET_PRIVATE_DISPLAY,
# which the on-screen suites require before they move the pointer, and the
# manager's name in WISPLET_WM.
set -euo pipefail

screens=(-screen 0 1280x800x24)
dual=""
wm=openbox
panel=""
usage() { echo "usage: with-display.sh [--dual] [--wm openbox|kwin_x11|xfwm4|icewm|fluxbox] [--panel tint2] COMMAND..." >&2; exit 2; }
while [ $# -gt 0 ]; do
    case "$1" in
    --dual) screens=(-screen 0 2048x768x24); dual=1; shift ;;
    --wm) [ $# -ge 2 ] || usage; wm="$2"; shift 2 ;;
    --panel) [ "${2:-}" = tint2 ] || usage; panel=tint2; shift 2 ;;
    *) break ;;
    esac
done
case "$wm" in openbox | kwin_x11 | xfwm4 | icewm | fluxbox) ;; *) usage ;; esac
[ $# -gt 0 ] || usage

logdir=$(mktemp -d)
xvfb_pid=""
wm_pid=""
panel_pid=""
bus_pid=""
stop() {
    if [ -n "$1" ]; then
        kill "$1" 2>/dev/null || true
        wait "$1" 2>/dev/null || true
    fi
}
cleanup() {
    stop "$panel_pid"
    stop "$wm_pid"
    # dbus-launch's daemon is not our child: kill it by its id, then it is gone.
    [ -z "$bus_pid" ] || kill "$bus_pid" 2>/dev/null || true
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
# xsetroot paints the root itself; a compositor draws the root pixmap that
# _XROOTPMAP_ID names instead, which hsetroot sets to the same colour.
DISPLAY="$display" xsetroot -solid '#5a7a9a' || true
if command -v hsetroot >/dev/null; then
    DISPLAY="$display" hsetroot -solid '#5a7a9a' >/dev/null 2>&1 || true
fi

# Each manager reads its settings from a home of its own, never the user's.
home="$logdir/home"
mkdir -p "$home/.config"
wm_env=(env HOME="$home" XDG_CONFIG_HOME="$home/.config" DISPLAY="$display")
case "$wm" in
openbox) wm_command=(openbox --sm-disable) ;;
kwin_x11)
    # kwin wants a session bus; it is this run's own.
    eval "$(DISPLAY="$display" dbus-launch --sh-syntax)"
    bus_pid="$DBUS_SESSION_BUS_PID"
    wm_env+=(DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" KWIN_COMPOSE=O2)
    # No animations: a window that opens or closes is where it is at once.
    printf '[KDE]\nAnimationDurationFactor=0\n' >"$home/.config/kdeglobals"
    wm_command=(kwin_x11 --replace)
    ;;
xfwm4) wm_command=(xfwm4 --compositor=on --sm-client-disable) ;;
icewm)
    # No clock or monitors in the task bar: it changes only when its task list does.
    mkdir -p "$home/.icewm"
    printf '%s\n' TaskBarShowClock=0 TaskBarShowCPUStatus=0 TaskBarShowNetStatus=0 \
        TaskBarShowMailboxStatus=0 TaskBarShowMEMStatus=0 TaskBarShowApm=0 >"$home/.icewm/preferences"
    wm_command=(icewm)
    ;;
fluxbox)
    # No wallpaper tool: without this fluxbox opens an xmessage saying so.
    mkdir -p "$home/.fluxbox"
    echo 'background: none' >"$home/.fluxbox/overlay"
    wm_command=(fluxbox)
    ;;
esac
"${wm_env[@]}" "${wm_command[@]}" >"$logdir/wm.log" 2>&1 &
wm_pid=$!
# The window manager is ready once it owns the EWMH check window.
ready=""
for _ in $(seq 1 300); do
    if DISPLAY="$display" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
        ready=1
        break
    fi
    kill -0 "$wm_pid" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$ready" ]; then
    echo "with-display: $wm did not start" >&2
    cat "$logdir/wm.log" >&2
    exit 1
fi

if [ "$panel" = tint2 ]; then
    # Only a task list, at the bottom: nothing in it changes unless a task comes or goes.
    mkdir -p "$home/.config/tint2"
    printf '%s\n' 'panel_items = T' 'panel_position = bottom center horizontal' 'panel_size = 100% 30' \
        'strut_policy = follow_size' 'taskbar_mode = single_desktop' >"$home/.config/tint2/tint2rc"
    "${wm_env[@]}" tint2 -c "$home/.config/tint2/tint2rc" >"$logdir/panel.log" 2>&1 &
    panel_pid=$!
    for _ in $(seq 1 100); do
        DISPLAY="$display" xprop -root _NET_WORKAREA 2>/dev/null | grep -q ', 770' && break
        sleep 0.1
    done
fi

status=0
DISPLAY="$display" WISPLET_PRIVATE_DISPLAY="$display" WISPLET_WM="$wm" QT_QPA_PLATFORM=xcb "$@" || status=$?
exit $status
