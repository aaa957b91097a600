#include "Numbers.h"

#include <algorithm>

namespace WispletTool {

std::optional<int> parseInteger(const QString &text, int minimum, int maximum)
{
    // toInt would take blanks and a plus sign; a script's number is plainer.
    const QString digits = text.startsWith(QLatin1Char('-')) ? text.mid(1) : text;
    if (digits.isEmpty() || !std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < minimum || value > maximum)
        return std::nullopt;
    return value;
}

} // namespace WispletTool
