# SPDX-FileCopyrightText: 2026 The Wisplet developers
# SPDX-License-Identifier: MIT

# Fixture of the on-screen suites: they move the pointer, click and take the
# focus, so they run only on the display scripts/with-display.sh started
# (it names that display in WISPLET_PRIVATE_DISPLAY), never on a desktop.
if("$ENV{WISPLET_PRIVATE_DISPLAY}" STREQUAL "" OR NOT "$ENV{WISPLET_PRIVATE_DISPLAY}" STREQUAL "$ENV{DISPLAY}")
    message(FATAL_ERROR "the on-screen suites drive the real pointer; run them on a private display:\n"
                        "  bash scripts/with-display.sh ctest --preset onscreen\n"
                        "  bash scripts/with-display.sh --dual ctest --preset onscreen-dual")
endif()
