// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <cstdint>
#include <optional>

class QCommandLineParser;

namespace WispletTool {

/*! \a text as a whole number from \a minimum to \a maximum: digits with an
    optional leading minus, nothing else (no blanks, no plus sign). */
std::optional<int> parseInteger(const QString &text, int minimum, int maximum);

/*! The --id of tip and suggest, 0 when not given; throws UsageError naming \a command. */
std::int16_t readBalloonId(const QCommandLineParser &parser, const QString &command);

} // namespace WispletTool
