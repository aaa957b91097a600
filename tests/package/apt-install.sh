#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Wisplet developers
# SPDX-License-Identifier: MIT
# The packages as a user installs them: the run-time and tool packages alone
# with apt, the tool run and a balloon shown from them; then the development
# package added and a host built against the system's copy; then all removed.
# It changes the system, so it runs only as root and only where no Wisplet
# package is installed already (exit 77: skipped).
#   apt-install.sh PACKAGE_DIR VERSION CONSUMER_SOURCE WORK_DIR
set -euo pipefail
packages=$1 version=$2 consumer=$3 work=$4

[ "$(id -u)" -eq 0 ] || { echo "not root: the system's packages are left alone"; exit 77; }
# One such run at a time on a machine, whichever build tree it comes from.
exec 9>/tmp/wisplet-apt-install.lock
flock 9
if dpkg-query -W -f='${Status}' libwisplet6 2>/dev/null | grep -q 'install ok installed'; then
    echo "a Wisplet package is installed already: left alone"
    exit 77
fi

apt_get() { DEBIAN_FRONTEND=noninteractive apt-get -y -q --no-install-recommends -o DPkg::Lock::Timeout=300 "$@"; }
trap 'apt_get purge libwisplet-dev wisplet libwisplet6 >/dev/null 2>&1 || true' EXIT

apt_get install "$packages"/libwisplet6_"$version"_*.deb "$packages"/wisplet_"$version"_*.deb
dpkg-query -W libwisplet-dev 2>/dev/null && { echo "the development package came along"; exit 1; }
[ "$(/usr/bin/wisplet --version | head -n 1)" = "wisplet $version" ] || { /usr/bin/wisplet --version; exit 1; }
status=0
QT_QPA_PLATFORM=offscreen /usr/bin/wisplet msg "From the package." --timeout 1 || status=$?
[ "$status" -eq 5 ] || { echo "the balloon ended with $status, not 5 (timed out)"; exit 1; }
echo "the installed tool showed a balloon"

apt_get install "$packages"/libwisplet-dev_"$version"_*.deb
rm -rf "$work"
cmake -S "$consumer" -B "$work" -G Ninja >/dev/null
cmake --build "$work" >/dev/null
grep -q '^Wisplet_DIR:PATH=/usr/' "$work/CMakeCache.txt" || { grep '^Wisplet_DIR' "$work/CMakeCache.txt"; exit 1; }
QT_QPA_PLATFORM=offscreen "$work/myhost"
echo "a host built against the installed packages shows a balloon"
