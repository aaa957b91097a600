// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "windows/SizeLimit.h"

#include <Wisplet/Error.h>

namespace Wisplet::SizeLimit {

namespace {
// Values from -32768 to 32767 pass silently; extent is the word that ends the measure in the
// detail.
void checkSide(qint64 value, const QString &what, const char *extent)
{
    // Below the limit's negative side too: a 16-bit coordinate holds neither.
    if (value <= Largest && value >= -Largest - 1)
        return;
    // All four texts go into one arg() call, so a "%2" inside what is left as it is.
    throw Error::withDetail(Error::Overflow, QStringLiteral("%1 would be %2 pixels %3; at most %4")
                                                 .arg(what, grouped(value), QLatin1String(extent), grouped(Largest)));
}
} // namespace

QString grouped(qint64 value)
{
    // The sign is kept apart so that it never counts as a digit: -123 gets no space after its
    // minus. Counting from the right, 1234567 becomes "1234 567", then "1 234 567".
    QString digits = QString::number(value < 0 ? -value : value);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(' '));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

void checkHeight(qint64 height, const QString &what)
{
    checkSide(height, what, "tall");
}

void checkWidth(qint64 width, const QString &what)
{
    checkSide(width, what, "wide");
}

void check(const QSize &window, const QString &what)
{
    checkWidth(window.width(), what);
    checkHeight(window.height(), what);
}

} // namespace Wisplet::SizeLimit
