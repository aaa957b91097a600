// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "Numbers.h"

#include "UsageError.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>
#include <algorithm>
#include <limits>

namespace WispletTool {

namespace {
// Names the context of this file's texts: the same for lupdate and for the translator.
struct NumbersText {
    Q_DECLARE_TR_FUNCTIONS(NumbersText)
};
} // namespace

std::optional<int> parseInteger(const QString &text, int minimum, int maximum)
{
    // toInt would take blanks and a plus sign; a script's number is plainer.
    const QString digits = text.startsWith(QLatin1Char('-')) ? text.mid(1) : text;
    // A lone "-" leaves no digits and is refused here. Leading zeros pass: "007" is 7.
    if (digits.isEmpty() || !std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
    bool ok = false;
    const int value = text.toInt(&ok);
    // ok is false when the number does not fit an int, so a huge one is refused and not wrapped
    // round.
    if (!ok || value < minimum || value > maximum)
        return std::nullopt;
    return value;
}

std::optional<int> parseTimeout(const QString &text)
{
    // Only this ending switches the unit: "1500ms" leaves "1500" and no fraction, while "1500"
    // alone means seconds.
    const bool ms = text.endsWith(QLatin1String("ms"));
    const QString number = ms ? text.chopped(2) : text;
    const qsizetype point = number.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? number : number.left(point);
    const QString fraction = point < 0 ? QString() : number.mid(point + 1);
    // True for an empty part too, which is why the test below asks for emptiness separately. A
    // second point, as in "1.2.3", lands in the fraction and fails here.
    const auto digits = [](const QString &part) {
        return std::all_of(part.cbegin(), part.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    // "5.", ".5" and "1.5ms" are not what anyone means by a time.
    if (whole.isEmpty() || !digits(whole) || (point >= 0 && (ms || fraction.isEmpty() || !digits(fraction))))
        return std::nullopt;
    // 2147483000, which still fits an int, so the cast at the end loses nothing.
    const qint64 limit = qint64(MaxTimeoutSeconds) * 1000;
    // Leading zeros aside, more digits than the limit has is beyond it.
    const QString significant = QString(whole).remove(QRegularExpression(QStringLiteral("^0+(?=.)")));
    // The limit has ten digits. Stopping here also keeps the product with 1000 far inside 64 bits.
    if (significant.size() > 10)
        return std::nullopt;
    qint64 millis = ms ? significant.toLongLong() : significant.toLongLong() * 1000;
    // Thousandths and finer: rounded to the nearest millisecond.
    if (!fraction.isEmpty()) {
        // Padding first makes short fractions count properly: "5" becomes "5000", cut to "500", so
        // "2.5" gives 2500.
        const QString thousandths = (fraction + QStringLiteral("000")).left(3);
        millis += thousandths.toLongLong();
        // The fourth digit alone decides: "0.0005" becomes 1 ms, while "0.0004" stays 0 and is
        // refused below.
        if (fraction.size() > 3 && fraction.at(3) >= u'5')
            ++millis;
    }
    // Tested after rounding, so a fraction cannot push the time past the limit: "2147483.001" is
    // refused.
    if (millis < 1 || millis > limit)
        return std::nullopt;
    return int(millis);
}

std::optional<int> readWidth(const QCommandLineParser &parser, const QString &command, int maximum)
{
    const QString option = QStringLiteral("width");
    // Not given and given wrongly differ: the first returns nullopt and leaves the balloon's width
    // alone, the second throws.
    if (!parser.isSet(option))
        return std::nullopt;
    const QString value = parser.value(option);
    const std::optional<int> width = parseInteger(value, 1, maximum);
    if (!width)
        throw UsageError{NumbersText::tr("%1: --width: '%2' is not a width in pixels from 1 to %3").arg(command, value).arg(maximum)};
    return width;
}

// readWidth looks the option up by this same name, and a command should pass both the same
// maximum, or the help and the check disagree.
QCommandLineOption widthOption(int maximum)
{
    return QCommandLineOption(QStringLiteral("width"),
                              NumbersText::tr("the inner width in pixels, 1 to %1 (default: the balloon width of "
                                              "--settings, 200)")
                                  .arg(maximum),
                              QStringLiteral("PX"));
}

// An explicit "--id 0" gives the same result as no --id at all.
std::int16_t readBalloonId(const QCommandLineParser &parser, const QString &command)
{
    const QString option = QStringLiteral("id");
    if (!parser.isSet(option))
        return 0;
    const QString value = parser.value(option);
    const std::optional<int> id =
        parseInteger(value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max());
    if (!id)
        throw UsageError{NumbersText::tr("%1: --id: '%2' is not a number from -32768 to 32767").arg(command, value)};
    // The range was checked against the limits of this very type, so the value survives the cast
    // unchanged.
    return std::int16_t(*id);
}

} // namespace WispletTool
