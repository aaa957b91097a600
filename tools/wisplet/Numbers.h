// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QCommandLineOption>
#include <QString>
#include <cstdint>
#include <optional>

class QCommandLineParser;

namespace WispletTool {

/*! \a text as a whole number from \a minimum to \a maximum: digits with an
    optional leading minus, nothing else (no blanks, no plus sign). */
std::optional<int> parseInteger(const QString &text, int minimum, int maximum);

/*! The longest --timeout: what a timer can count, in whole seconds. */
constexpr int MaxTimeoutSeconds = 2147483;

/*! A --timeout value in milliseconds: seconds, whole or decimal ("10",
    "2.5"), or milliseconds with "ms" ("1500ms"); from 1 ms to
    MaxTimeoutSeconds. Nothing else: no sign, no blanks, no other unit. */
std::optional<int> parseTimeout(const QString &text);

/*! The --id of tip and suggest, 0 when not given; throws UsageError naming \a command. */
std::int16_t readBalloonId(const QCommandLineParser &parser, const QString &command);

/*! The --width of a command, in pixels from 1 to \a maximum (what its balloon
    can shape with the built-in font); nullopt when not given; throws UsageError. */
std::optional<int> readWidth(const QCommandLineParser &parser, const QString &command, int maximum);

/*! The --width option, for a balloon that shapes up to \a maximum pixels. */
QCommandLineOption widthOption(int maximum);

} // namespace WispletTool
