#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Wisplet developers
# SPDX-License-Identifier: MIT
# Runs a command on a private session bus whose accessibility bus is already
# up, as on a desktop with a screen reader: Qt's AT-SPI bridge connects only
# to a bus that is there when the program starts (the AT-SPI registry then
# starts on demand). The bus ends with the command; its exit code is ours.
#   with-atspi-bus.sh COMMAND...
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: with-atspi-bus.sh COMMAND..." >&2; exit 2; }
if [ -z "${WISPLET_ATSPI_SESSION:-}" ]; then
    exec env WISPLET_ATSPI_SESSION=1 dbus-run-session -- bash "$0" "$@"
fi
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
exec "$@"
