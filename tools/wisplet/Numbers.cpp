// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "Numbers.h"

#include "UsageError.h"

#include <QCommandLineParser>
#include <algorithm>
#include <limits>

namespace WispletTool {

// Turns option text into bounded integers: readBalloonId hands the --id value to parseInteger with
// the 16-bit limits and makes an empty result a UsageError.
std::optional<int> parseInteger(const QString &text, int minimum, int maximum)
{
    // toInt would take blanks and a plus sign; a script's number is plainer.
    const QString digits = text.startsWith(QLatin1Char('-')) ? text.mid(1) : text;
    // A lone "-" leaves no digits and is refused here.
    if (digits.isEmpty() || !std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
    bool ok = false;
    const int value = text.toInt(&ok);
    // toInt clears ok when the digits overflow an int, as 99999999999 does, so value is compared
    // only after a good conversion.
    if (!ok || value < minimum || value > maximum)
        return std::nullopt;
    return value;
}

std::int16_t readBalloonId(const QCommandLineParser &parser, const QString &command)
{
    const QString option = QStringLiteral("id");
    if (!parser.isSet(option))
        return 0;
    const QString value = parser.value(option);
    const std::optional<int> id =
        parseInteger(value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max());
    if (!id)
        throw UsageError{QStringLiteral("%1: --id: '%2' is not a number from -32768 to 32767").arg(command, value)};
    // The cast loses nothing, since parseInteger was given the limits of int16_t.
    return std::int16_t(*id);
}

} // namespace WispletTool
