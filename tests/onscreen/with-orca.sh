#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Wisplet developers
# SPDX-License-Identifier: MIT
# Runs a command beside the Orca screen reader, headless, on the current
# (private) display: a private HOME, session bus and accessibility bus, and
# speech that goes nowhere. Orca logs every line it would speak to the file
# named by WISPLET_ORCA_LOG ("SPEECH OUTPUT: '...'"), which the command reads.
#   with-orca.sh COMMAND...
# Without a sound card speech-dispatcher wedges and every later Orca start
# hangs: its audio goes to ALSA's null device instead.
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: with-orca.sh COMMAND..." >&2; exit 2; }
[ -n "${DISPLAY:-}" ] || { echo "with-orca: no DISPLAY" >&2; exit 2; }

if [ -z "${WISPLET_ORCA_SESSION:-}" ]; then
    home=$(mktemp -d)
    trap 'rm -rf "$home"' EXIT
    mkdir -p "$home/.config/speech-dispatcher" "$home/.local/share" "$home/run"
    chmod 700 "$home/run"
    sed 's/^#\? *AudioOutputMethod .*/AudioOutputMethod "alsa"/' /etc/speech-dispatcher/speechd.conf \
        >"$home/.config/speech-dispatcher/speechd.conf"
    printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$home/.asoundrc"
    status=0
    env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
        XDG_RUNTIME_DIR="$home/run" XDG_CACHE_HOME="$home/.cache" WISPLET_ORCA_SESSION=1 \
        WISPLET_ORCA_LOG="$home/orca.log" \
        dbus-run-session -- bash "$0" "$@" || status=$?
    exit $status
fi

/usr/libexec/at-spi-bus-launcher --launch-immediately &
bus_pid=$!
orca_pid=""
cleanup() {
    [ -n "$orca_pid" ] && { kill "$orca_pid" 2>/dev/null || true; wait "$orca_pid" 2>/dev/null || true; }
    kill "$bus_pid" 2>/dev/null || true
    wait "$bus_pid" 2>/dev/null || true
    # speech-dispatcher was started by Orca on this session: end it with the session's files.
    if [ -f "$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid" ]; then
        kill "$(cat "$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid")" 2>/dev/null || true
    fi
}
trap cleanup EXIT
for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
    sleep 0.1
done
# Orca writes its debug file through a buffer that empties only every few
# kilobytes, so the last lines of an event wait for the next one. Written to a
# terminal it goes line by line: script(1) gives it one and copies it to the log at once.
script --quiet --flush --command "orca --replace --debug-file=/dev/stdout 2>\"$HOME/orca.out\"" \
    "$WISPLET_ORCA_LOG" >/dev/null </dev/null &
orca_pid=$!
# Orca is ready once it has spoken its welcome.
for _ in $(seq 300); do
    grep -q "SPEECH OUTPUT" "$WISPLET_ORCA_LOG" 2>/dev/null && break
    kill -0 "$orca_pid" 2>/dev/null || { echo "with-orca: Orca ended" >&2; cat "$HOME/orca.out" >&2 || true; exit 1; }
    sleep 0.1
done
grep -q "SPEECH OUTPUT" "$WISPLET_ORCA_LOG" || { echo "with-orca: Orca did not speak" >&2; cat "$HOME/orca.out" >&2 || true; exit 1; }
status=0
"$@" || status=$?
exit $status
