// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include "Answer.h"

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

class QCommandLineParser;

namespace WispletTool {

/*! What the balloon's tail points at. */
struct Target {
    enum Kind { Pointer, Window, At };
    Kind kind = Pointer;
    std::uint32_t window = 0;            // Window
    std::int16_t x = 0, y = 0;           // At
    std::optional<std::int16_t> width;   // At: a character this wide; none is a bare point
};

/*! The options every command takes, checked. */
struct CommonOptions {
    Target target;
    std::int32_t moveStyle = 0;          // MoveStyleConstants, the default resolved
    std::optional<int> timeoutMs;
    bool timeoutIndicator = false;       // the draining bar while --timeout runs
    bool modeless = false;
    bool escape = true;                  // Escape ends the balloon as a close
    bool verbose = false;                // the library's own words beside ours
    QString settingsFile;
    bool json = false;
    Convention convention = Convention::Zenity;
};

/*! The common options, in the order --help lists them (--help and --version last). */
QList<QCommandLineOption> commonOptions();

/*! Reads and checks the common options of a parsed command line; throws
    UsageError naming \a command and the option. */
CommonOptions readCommonOptions(const QCommandLineParser &parser, const QString &command);

/*! An X11 window id as xdotool, xwininfo and yad print it: decimal or 0x hex, not 0. */
std::optional<std::uint32_t> parseWindowId(const QString &text);

} // namespace WispletTool
