#pragma once

#include <QString>
#include <optional>

namespace WispletTool {

/*! \a text as a whole number from \a minimum to \a maximum: digits with an
    optional leading minus, nothing else (no blanks, no plus sign). */
std::optional<int> parseInteger(const QString &text, int minimum, int maximum);

} // namespace WispletTool
