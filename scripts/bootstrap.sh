#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Wisplet developers
# SPDX-License-Identifier: MIT
# Installs every Debian package the build, the tests, the demo and the tools
# use, on Debian 12. Safe to run again: it installs only what is missing.
# Each package is here for something in the tree; what a listed package brings
# along for itself (Qt's GL and Vulkan headers, its runtime libraries) is not.
set -euo pipefail

packages=(
    # Compiler with its sanitizer runtimes, CMake and Ninja (CMakePresets.json),
    # and pkg-config, which finds xcb and xcb-xtest.
    build-essential cmake ninja-build pkg-config
    # Qt 6 Core, Gui, Widgets, Network and Test; moc and rcc (AUTOMOC, AUTORCC);
    # the offscreen platform of the suites and the xcb one of the demo and the
    # on-screen suites.
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins
    # xcb: reads of another program's window (src/host); xcb-shape: balloon
    # shapes in device pixels (src/host); xcb-xtest: the on-screen suites'
    # pointer and keyboard (tests/onscreen).
    libxcb1-dev libxcb-shape0-dev libxcb-xtest0-dev
    # Google Benchmark for bench/.
    libbenchmark-dev
    zenity yad   # bench/bench_startup times wisplet against them
    gnuplot-nox  # scripts/plot-bench draws the performance report's plots
    # scripts/with-display.sh: the private X server and its window manager;
    # xprop (x11-utils) sees the manager start, xrandr and xsetroot
    # (x11-xserver-utils) lay out two monitors and paint the desktop.
    xvfb openbox x11-utils x11-xserver-utils
    # scripts/with-display.sh --wm / --panel: the other desktops' managers the
    # on-screen suites run under (scripts/test.sh), and tint2's task bar;
    # hsetroot gives the desktop colour to compositors (_XROOTPMAP_ID).
    kwin-x11 icewm fluxbox xfwm4 tint2 hsetroot
    # The font the offscreen suites and benchmarks draw text with (QT_QPA_FONTDIR).
    fonts-dejavu-core
    # The Qt Designer plugin (designer/: Qt6::UiPlugin) and its suite, which runs
    # Designer's own property editor (Qt6::Designer). Qt6Designer's CMake package
    # needs Qt6OpenGL's, which qt6-tools-dev does not bring.
    qt6-tools-dev libqt6opengl6-dev
    # Qt's own translations: the balloons' default captions in the host's language (tests/tst_buttoncaptions).
    qt6-translations-l10n
    # lrelease and lupdate (Qt6LinguistTools, whose CMake package is in
    # qt6-tools-dev): the tool's and the demo's .ts files built to .qm, and
    # checked against their sources (cmake/Translations.cmake).
    qt6-l10n-tools
    # Packaging: cpack -G DEB fills in the dependencies with dpkg-shlibdeps;
    # lintian checks the packages (tests/package).
    dpkg-dev lintian
    # The API reference (the docs target); the default build does without it.
    doxygen
    # scripts/with-compositor.sh and the Wayland suites (tests/wayland): two
    # compositors with their XWayland, dbus-run-session (dbus) for mutter's own
    # bus, and Qt's wayland platform for native clients.
    weston mutter xwayland dbus qt6-wayland
    # The accessibility test: a private session bus, the AT-SPI bus and registry, a reader's Python bindings.
    dbus-x11 at-spi2-core python3-pyatspi
    # wisplet --icon NAME takes icons of the icon theme: the tool suites show dialog-warning from it.
    adwaita-icon-theme
    # The README's shell examples run as written (tests/onscreen/tst_readmescripts) ask it for the active window.
    xdotool
    # tests/onscreen/tst_orca: the Orca screen reader and the speech service it
    # talks to, with a voice (speech goes to ALSA's null device there).
    orca speech-dispatcher speech-dispatcher-espeak-ng
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && { echo "bootstrap: everything is installed"; exit 0; }

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
